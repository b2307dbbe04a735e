#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Mixer;
class WavWriter;

// Drives a Mixer by simulated time, for runs without an audio device: each
// Advance mixes the frames that the new total of seconds calls for, so steps of
// any size add up to the same frames. What it mixes can go to a WavWriter.
class MixerClock {
  public:
    explicit MixerClock(Mixer& mixer);

    // Mixes `seconds` more; a step that is not positive or not finite is ignored.
    void Advance(double seconds);
    // Appends every later block to `writer` (null stops). The writer must
    // outlive its use here.
    void RecordTo(WavWriter* writer) { mWriter = writer; }

    std::int64_t framesMixed() const { return mFramesMixed; }
    double secondsMixed() const { return mSeconds; }
    // The largest absolute sample mixed since the start or the last ResetPeak.
    float peak() const { return mPeak; }
    void ResetPeak() { mPeak = 0.0f; }

  private:
    void MixFrames(std::int64_t frames);

    Mixer& mMixer;
    WavWriter* mWriter = nullptr;
    double mSeconds = 0.0;
    std::int64_t mFramesMixed = 0;
    float mPeak = 0.0f;
    std::vector<float> mBlock;
};

}  // namespace engine
