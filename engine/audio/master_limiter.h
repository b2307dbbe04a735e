#pragma once

namespace engine {

// The master bus's safety net: a peak limiter with no look-ahead. Below its
// ceiling it passes samples untouched (gain exactly 1), so a normal mix keeps
// its loudness; a louder one is turned down at once and let back up slowly,
// so the output never reaches full scale and never pumps.
class MasterLimiter {
  public:
    // About -1 dB of full scale: the headroom left by the loudest mix.
    static constexpr float kCeiling = 0.89f;

    // Limits `frames` frames of interleaved stereo in place.
    void Process(float* samples, int frames);
    float gain() const { return mGain; }

  private:
    float mGain = 1.0f;
};

}  // namespace engine
