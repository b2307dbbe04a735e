#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// Reads every frame, keeping at most two channels. A file of one or two
// channels whose length is known goes in one read, straight into place: a
// screen's whole folder is decoded at each screen change.
std::vector<float> ReadFrames(SNDFILE* file, sf_count_t frames, int fileChannels,
                              int keptChannels) {
    constexpr sf_count_t kChunkFrames = 16384;
    constexpr sf_count_t kMaxKnownFrames = sf_count_t{1} << 27;  // about 45 minutes at 48 kHz
    std::vector<float> samples;
    if (fileChannels == keptChannels && frames > 0 && frames < kMaxKnownFrames) {
        samples.resize(static_cast<std::size_t>(frames * fileChannels));
        sf_count_t read = sf_readf_float(file, samples.data(), frames);
        samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * fileChannels));
    }
    // The rest, if any: files of more channels, or of a length not known ahead.
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * fileChannels));
    sf_count_t read = 0;
    while ((read = sf_readf_float(file, chunk.data(), kChunkFrames)) > 0) {
        for (sf_count_t frame = 0; frame < read; ++frame)
            for (int ch = 0; ch < keptChannels; ++ch)
                samples.push_back(chunk[static_cast<std::size_t>(frame * fileChannels + ch)]);
    }
    return samples;
}

}  // namespace

AudioClipPtr DecodeClipQuietly(const std::filesystem::path& file, std::string name,
                               std::string& why) {
    SF_INFO info{};
    SndFilePtr handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle) {
        std::error_code ec;
        why = std::filesystem::exists(file, ec) ? sf_strerror(nullptr) : "no such file";
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate <= 0) {
        why = "bad channel count or sample rate";
        return nullptr;
    }
    int kept = info.channels >= 2 ? 2 : 1;
    std::vector<float> samples = ReadFrames(handle.get(), info.frames, info.channels, kept);
    if (sf_error(handle.get()) != SF_ERR_NO_ERROR) {
        why = sf_strerror(handle.get());
        return nullptr;
    }
    AudioClipPtr clip =
        AudioClip::Create(std::move(name), kept, info.samplerate, std::move(samples));
    if (!clip) why = "it holds no audio";
    return clip;
}

AudioClipPtr DecodeClip(const std::filesystem::path& file, std::string name) {
    std::string why;
    AudioClipPtr clip = DecodeClipQuietly(file, std::move(name), why);
    if (!clip) Log::Warning("Cannot load audio clip " + file.string() + ": " + why);
    return clip;
}

AudioClipPtr DecodeClip(const std::filesystem::path& file) {
    return DecodeClip(file, file.stem().string());
}

}  // namespace engine
