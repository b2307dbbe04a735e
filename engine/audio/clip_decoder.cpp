#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

constexpr sf_count_t kMaxKnownFrames = sf_count_t{1} << 27;  // about 45 minutes at 48 kHz

// Why a clip of this many frames is refused, or "" when it fits.
std::string TooLarge(sf_count_t frames, int channels, std::size_t sampleBytes, int rate) {
    if (frames <= 0) return {};
    const auto bytes =
        static_cast<std::uintmax_t>(frames) * static_cast<std::uintmax_t>(channels) * sampleBytes;
    if (bytes <= kMostClipBytes) return {};
    const long minutes = static_cast<long>(frames / std::max(rate, 1) / 60);
    return "it holds " + std::to_string(minutes) + " min of sound, " + std::to_string(bytes >> 20) +
           " MB decoded, more than the " + std::to_string(kMostClipBytes >> 20) +
           " MB a clip may take";
}

// Reads every frame, keeping at most two channels. A file of one or two
// channels whose length is known goes in one read, straight into place: a
// screen's whole folder is decoded at each screen change.
std::vector<float> ReadFrames(SNDFILE* file, sf_count_t frames, int fileChannels, int keptChannels,
                              bool& tooLong) {
    constexpr sf_count_t kChunkFrames = 16384;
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
        if ((samples.size() + chunk.size()) * sizeof(float) > kMostClipBytes) {
            tooLong = true;  // a length the header did not tell
            return {};
        }
        for (sf_count_t frame = 0; frame < read; ++frame)
            for (int ch = 0; ch < keptChannels; ++ch)
                samples.push_back(chunk[static_cast<std::size_t>(frame * fileChannels + ch)]);
    }
    return samples;
}

// 16-bit files stay 16-bit: the same samples at half the memory, and read
// without converting. Null when the file holds no frames.
// Samples not zeroed first, for buffers a read overwrites. (The browser
// build's library has no make_unique_for_overwrite.)
std::unique_ptr<std::int16_t[]> UninitialisedSamples(std::size_t count) {
    return std::unique_ptr<std::int16_t[]>(new std::int16_t[count]);
}

std::unique_ptr<std::int16_t[]> ReadPcm16Frames(SNDFILE* file, sf_count_t frames, int fileChannels,
                                                int keptChannels, std::size_t& count,
                                                bool& tooLong) {
    std::unique_ptr<std::int16_t[]> samples;
    count = 0;
    if (fileChannels == keptChannels && frames > 0 && frames < kMaxKnownFrames) {
        // Not zeroed first: the read overwrites it.
        samples = UninitialisedSamples(static_cast<std::size_t>(frames) *
                                       static_cast<std::size_t>(fileChannels));
        sf_count_t read = sf_readf_short(file, samples.get(), frames);
        count = static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * fileChannels);
    }
    // The rest, if any: files of more channels, or of a length not known ahead.
    constexpr sf_count_t kChunkFrames = 16384;
    std::vector<std::int16_t> rest;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunkFrames * fileChannels));
    sf_count_t read = 0;
    while ((read = sf_readf_short(file, chunk.data(), kChunkFrames)) > 0) {
        if ((count + rest.size() + chunk.size()) * sizeof(std::int16_t) > kMostClipBytes) {
            tooLong = true;  // a length the header did not tell
            return nullptr;
        }
        for (sf_count_t frame = 0; frame < read; ++frame)
            for (int ch = 0; ch < keptChannels; ++ch)
                rest.push_back(chunk[static_cast<std::size_t>(frame * fileChannels + ch)]);
    }
    if (rest.empty()) return samples;
    auto all = UninitialisedSamples(count + rest.size());
    if (count) std::copy(samples.get(), samples.get() + count, all.get());
    std::copy(rest.begin(), rest.end(), all.get() + count);
    count += rest.size();
    return all;
}

// The file through a buffer of our own: libsndfile reading from disk itself
// asks for a few kilobytes at a time, thousands of system calls for one music.
// A large read (a 16-bit file's samples go in one) passes the buffer and lands
// straight in the clip, so the file is never held in memory twice.
struct BufferedFile {
    std::FILE* file = nullptr;
    sf_count_t length = 0;

    ~BufferedFile() {
        if (file) std::fclose(file);
    }
    bool Open(const std::filesystem::path& path) {
        file = std::fopen(path.c_str(), "rb");
        if (!file) return false;
        std::setvbuf(file, nullptr, _IOFBF, std::size_t{64} << 10);
        if (fseeko(file, 0, SEEK_END) != 0) return false;
        length = ftello(file);
        return length >= 0 && fseeko(file, 0, SEEK_SET) == 0;
    }

    static std::FILE* Of(void* self) { return static_cast<BufferedFile*>(self)->file; }
    static sf_count_t Length(void* self) { return static_cast<BufferedFile*>(self)->length; }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        if (fseeko(Of(self), offset, whence) != 0) return -1;
        return ftello(Of(self));
    }
    static sf_count_t Read(void* to, sf_count_t count, void* self) {
        if (count <= 0) return 0;
        return static_cast<sf_count_t>(
            std::fread(to, 1, static_cast<std::size_t>(count), Of(self)));
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return ftello(Of(self)); }
};

}  // namespace

AudioClipPtr DecodeClipQuietly(const std::filesystem::path& file, std::string name,
                               std::string& why) {
    BufferedFile reader;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || !reader.Open(file)) {
        why = std::filesystem::exists(file, ec) ? "cannot read the file" : "no such file";
        return nullptr;
    }
    SF_VIRTUAL_IO io{&BufferedFile::Length, &BufferedFile::Seek, &BufferedFile::Read,
                     &BufferedFile::Write, &BufferedFile::Tell};
    SF_INFO info{};
    SndFilePtr handle(sf_open_virtual(&io, SFM_READ, &info, &reader));
    if (!handle) {
        why = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate <= 0) {
        why = "bad channel count or sample rate";
        return nullptr;
    }
    int kept = info.channels >= 2 ? 2 : 1;
    const bool pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    // Refused before a byte of it is decoded: a recording hours long would
    // take gigabytes.
    why =
        TooLarge(info.frames, kept, pcm16 ? sizeof(std::int16_t) : sizeof(float), info.samplerate);
    if (!why.empty()) return nullptr;
    bool tooLong = false;
    const std::string cutOff = "it holds more than the " + std::to_string(kMostClipBytes >> 20) +
                               " MB of decoded sound a clip may take";
    AudioClipPtr clip;
    if (pcm16) {
        std::size_t count = 0;
        auto samples =
            ReadPcm16Frames(handle.get(), info.frames, info.channels, kept, count, tooLong);
        if (tooLong) {
            why = cutOff;
            return nullptr;
        }
        if (sf_error(handle.get()) != SF_ERR_NO_ERROR) {
            why = sf_strerror(handle.get());
            return nullptr;
        }
        clip = AudioClip::CreatePcm16(std::move(name), kept, info.samplerate, std::move(samples),
                                      count);
    } else {
        std::vector<float> samples =
            ReadFrames(handle.get(), info.frames, info.channels, kept, tooLong);
        if (tooLong) {
            why = cutOff;
            return nullptr;
        }
        if (sf_error(handle.get()) != SF_ERR_NO_ERROR) {
            why = sf_strerror(handle.get());
            return nullptr;
        }
        clip = AudioClip::Create(std::move(name), kept, info.samplerate, std::move(samples));
    }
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

struct ClipDecodeJob::State {
    std::filesystem::path file;
    std::string name;
    BufferedFile reader;  // (sndfile holds its address: the state never moves)
    SndFilePtr handle;
    SF_INFO info{};
    bool whole = false;  // decoded in one go by the first step
    bool pcm16 = false;
    std::unique_ptr<std::int16_t[]> shorts;
    std::vector<float> floats;
    sf_count_t framesRead = 0;
    bool finished = false;
    AudioClipPtr clip;
    std::string why;

    void Fail(std::string reason) {
        why = std::move(reason);
        finished = true;
    }
    void Open() {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec) || !reader.Open(file))
            return Fail(std::filesystem::exists(file, ec) ? "cannot read the file"
                                                          : "no such file");
        SF_VIRTUAL_IO io{&BufferedFile::Length, &BufferedFile::Seek, &BufferedFile::Read,
                         &BufferedFile::Write, &BufferedFile::Tell};
        handle.reset(sf_open_virtual(&io, SFM_READ, &info, &reader));
        if (!handle) return Fail(sf_strerror(nullptr));
        if (info.channels < 1 || info.samplerate <= 0)
            return Fail("bad channel count or sample rate");
        whole = info.channels > 2 || info.frames <= 0 || info.frames >= kMaxKnownFrames;
        if (whole) return;
        pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
        const auto count = static_cast<std::size_t>(info.frames * info.channels);
        // (Float samples grow a slice at a time: zeroing a whole music at
        // once would cost a frame's time by itself.)
        if (pcm16)
            shorts = UninitialisedSamples(count);
        else
            floats.reserve(count);
    }
    void Finish() {
        finished = true;
        if (sf_error(handle.get()) != SF_ERR_NO_ERROR) {
            why = sf_strerror(handle.get());
            return;
        }
        const auto count = static_cast<std::size_t>(framesRead * info.channels);
        if (pcm16) {
            clip = AudioClip::CreatePcm16(std::move(name), info.channels, info.samplerate,
                                          std::move(shorts), count);
        } else {
            floats.resize(count);
            clip = AudioClip::Create(std::move(name), info.channels, info.samplerate,
                                     std::move(floats));
        }
        if (!clip) why = "it holds no audio";
    }
};

ClipDecodeJob::ClipDecodeJob(std::filesystem::path file, std::string name)
    : mState(std::make_unique<State>()) {
    mState->file = std::move(file);
    mState->name = std::move(name);
    mState->Open();
}

ClipDecodeJob::~ClipDecodeJob() = default;

bool ClipDecodeJob::done() const {
    return mState->finished;
}

bool ClipDecodeJob::Step(std::int64_t frames) {
    State& s = *mState;
    if (s.finished) return true;
    if (s.whole) {
        s.handle.reset();
        s.clip = DecodeClipQuietly(s.file, std::move(s.name), s.why);
        s.finished = true;
        return true;
    }
    const sf_count_t want =
        std::min<sf_count_t>(std::max<std::int64_t>(frames, 1), s.info.frames - s.framesRead);
    const auto at = static_cast<std::size_t>(s.framesRead * s.info.channels);
    if (!s.pcm16) s.floats.resize(at + static_cast<std::size_t>(want * s.info.channels));
    const sf_count_t read = s.pcm16 ? sf_readf_short(s.handle.get(), s.shorts.get() + at, want)
                                    : sf_readf_float(s.handle.get(), s.floats.data() + at, want);
    if (read > 0) s.framesRead += read;
    if (read < want || s.framesRead >= s.info.frames) s.Finish();
    return s.finished;
}

AudioClipPtr ClipDecodeJob::Take(std::string& why) {
    why = mState->why;
    return std::move(mState->clip);
}

}  // namespace engine
