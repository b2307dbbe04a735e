#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <memory>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

void WarnUnreadable(const std::filesystem::path& file, const std::string& why) {
    Log::Warning("Cannot load audio clip " + file.string() + ": " + why);
}

// Reads every frame, keeping at most two channels.
std::vector<float> ReadFrames(SNDFILE* file, int fileChannels, int keptChannels) {
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * fileChannels));
    std::vector<float> samples;
    sf_count_t read = 0;
    while ((read = sf_readf_float(file, chunk.data(), kChunkFrames)) > 0) {
        for (sf_count_t frame = 0; frame < read; ++frame)
            for (int ch = 0; ch < keptChannels; ++ch)
                samples.push_back(chunk[static_cast<std::size_t>(frame * fileChannels + ch)]);
    }
    return samples;
}

}  // namespace

AudioClipPtr DecodeClip(const std::filesystem::path& file, std::string name) {
    SF_INFO info{};
    SndFilePtr handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle) {
        std::error_code ec;
        WarnUnreadable(file,
                       std::filesystem::exists(file, ec) ? sf_strerror(nullptr) : "no such file");
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate <= 0) {
        WarnUnreadable(file, "bad channel count or sample rate");
        return nullptr;
    }
    int kept = info.channels >= 2 ? 2 : 1;
    std::vector<float> samples = ReadFrames(handle.get(), info.channels, kept);
    if (sf_error(handle.get()) != SF_ERR_NO_ERROR) {
        WarnUnreadable(file, sf_strerror(handle.get()));
        return nullptr;
    }
    AudioClipPtr clip =
        AudioClip::Create(std::move(name), kept, info.samplerate, std::move(samples));
    if (!clip) WarnUnreadable(file, "it holds no audio");
    return clip;
}

AudioClipPtr DecodeClip(const std::filesystem::path& file) {
    return DecodeClip(file, file.stem().string());
}

}  // namespace engine
