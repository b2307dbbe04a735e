#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved frames, one or two channels, at the rate it was
// recorded at. Immutable once made, so sets, caches and mixer voices can share
// it across threads; the last holder frees it.
//
// Samples are kept as floats, or as the 16-bit integers a 16-bit file holds:
// those read back as exactly the floats a decoder would have made of them
// (sample / 32768), at half the memory.
class AudioClip {
  public:
    // What one 16-bit sample is worth as a float.
    static constexpr float kPcm16Scale = 1.0f / 32768.0f;

    // Returns null when the data cannot make a clip: channels other than 1 or 2,
    // a rate that is not positive, no frames, or samples not a whole number of
    // frames. Non-finite samples are replaced by silence.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> samples);
    // The same from `count` 16-bit samples.
    static std::shared_ptr<const AudioClip> CreatePcm16(std::string name, int channels,
                                                        int sampleRate,
                                                        std::unique_ptr<std::int16_t[]> samples,
                                                        std::size_t count);

    // The asset's file name without its extension; look-ups compare it exactly.
    const std::string& name() const { return mName; }
    int channels() const { return mChannels; }
    int sampleRate() const { return mSampleRate; }
    std::int64_t frameCount() const { return mFrameCount; }
    // Length in seconds.
    double Length() const { return static_cast<double>(mFrameCount) / mSampleRate; }

    // One of these is set: the samples as floats, or as 16-bit integers.
    const float* floatSamples() const { return mFloat.empty() ? nullptr : mFloat.data(); }
    const std::int16_t* pcm16Samples() const { return mPcm16.get(); }
    std::size_t sampleCount() const { return mSampleCount; }
    // Memory the samples take.
    std::size_t bytes() const;
    // Every sample as a float, copied (tests and tools).
    std::vector<float> samples() const;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

  private:
    AudioClip(std::string name, int channels, int sampleRate, std::size_t count);

    std::string mName;
    int mChannels;
    int mSampleRate;
    std::int64_t mFrameCount;
    std::size_t mSampleCount;
    std::vector<float> mFloat;
    std::unique_ptr<std::int16_t[]> mPcm16;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
