#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float frames, one or two channels, at the rate it
// was recorded at. Immutable once made, so sets, caches and mixer voices can
// share it across threads; the last holder frees it.
class AudioClip {
  public:
    // Returns null when the data cannot make a clip: channels other than 1 or 2,
    // a rate that is not positive, no frames, or samples not a whole number of
    // frames. Non-finite samples are replaced by silence.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> samples);

    // The asset's file name without its extension; look-ups compare it exactly.
    const std::string& name() const { return mName; }
    int channels() const { return mChannels; }
    int sampleRate() const { return mSampleRate; }
    std::int64_t frameCount() const { return mFrameCount; }
    const std::vector<float>& samples() const { return mSamples; }
    // Length in seconds.
    double Length() const { return static_cast<double>(mFrameCount) / mSampleRate; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

  private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    std::string mName;
    int mChannels;
    int mSampleRate;
    std::int64_t mFrameCount;
    std::vector<float> mSamples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
