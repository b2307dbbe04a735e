#pragma once

#include <cstdint>
#include <filesystem>

struct sf_private_tag;  // sndfile's SNDFILE

namespace engine {

// Appends interleaved float frames to a 16-bit PCM WAV file; the header is
// finished when the writer closes. A file that cannot be created logs one
// warning line, and the writer then drops what it is given.
class WavWriter {
  public:
    WavWriter(const std::filesystem::path& file, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool isOpen() const { return mFile != nullptr; }
    int channels() const { return mChannels; }
    std::int64_t framesWritten() const { return mFramesWritten; }

    void Append(const float* interleaved, int frames);
    void Close();

  private:
    sf_private_tag* mFile = nullptr;
    int mChannels;
    std::int64_t mFramesWritten = 0;
};

}  // namespace engine
