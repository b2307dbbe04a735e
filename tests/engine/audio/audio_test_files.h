/*
 * Gives the audio tests their raw material: a temporary folder, sound files, arbitrary bytes, sine
 * samples and clips in memory. A typical path runs from Sine through WriteSoundFile into a
 * TempFolder and on to a decoder, while MakeClip skips the disk. Failing to create the folder or
 * to open a sound file throws, so a test stops at its setup.
 */
#pragma once

#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_testing {

// A fresh folder for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vevo-audio-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // the path is taken only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        mPath = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

// Writes interleaved samples in a sndfile format (SF_FORMAT_WAV | SF_FORMAT_FLOAT, ...).
inline void WriteSoundFile(const std::filesystem::path& file, int format, int channels, int rate,
                           const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // The library counts frames, not samples: 6 samples on 3 channels are 2 frames.
    sf_writef_float(handle, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(handle);
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a test opens the file.
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A sine of `frames` frames at `hz`, the same on every channel.
inline std::vector<float> Sine(int frames, int channels, int rate, double hz,
                               float amplitude = 0.5f) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch)
            samples.push_back(amplitude *
                              static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / rate)));
    return samples;
}

inline engine::AudioClipPtr MakeClip(std::vector<float> samples, int channels = 1, int rate = 48000,
                                     std::string name = "clip") {
    // The result is null when Create refuses the data, for example an empty vector.
    return engine::AudioClip::Create(std::move(name), channels, rate, std::move(samples));
}

}  // namespace audio_testing
