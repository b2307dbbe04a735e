#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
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

// The whole file, read in one go: libsndfile reading from disk itself asks
// for a few kilobytes at a time, thousands of system calls for one music.
struct MemoryFile {
    std::vector<char> bytes;
    sf_count_t at = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        MemoryFile& f = Of(self);
        sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? Length(self) : 0;
        f.at = std::clamp<sf_count_t>(base + offset, 0, Length(self));
        return f.at;
    }
    static sf_count_t Read(void* to, sf_count_t count, void* self) {
        MemoryFile& f = Of(self);
        sf_count_t n = std::clamp<sf_count_t>(Length(self) - f.at, 0, count);
        std::memcpy(to, f.bytes.data() + f.at, static_cast<std::size_t>(n));
        f.at += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return Of(self).at; }
};

bool ReadWholeFile(const std::filesystem::path& file, std::vector<char>& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamsize size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

}  // namespace

AudioClipPtr DecodeClipQuietly(const std::filesystem::path& file, std::string name,
                               std::string& why) {
    MemoryFile memory;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || !ReadWholeFile(file, memory.bytes)) {
        why = std::filesystem::exists(file, ec) ? "cannot read the file" : "no such file";
        return nullptr;
    }
    SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                     &MemoryFile::Tell};
    SF_INFO info{};
    SndFilePtr handle(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!handle) {
        why = sf_strerror(nullptr);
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
