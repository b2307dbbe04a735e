#include "engine/audio/master_limiter.h"

#include <cmath>

#include "engine/audio/block_peak.h"

namespace engine {
namespace {

// Recovers about two thirds of the way in 0.15 s at 48 kHz; slow enough that
// the gain does not follow single waves, which would distort.
constexpr float kRelease = 1.0f / (0.15f * 48000.0f);
// Close enough to 1 to count as untouched (0.01 dB), so quiet mixes pass bit
// for bit again. It must lie below where the release stalls: its float steps
// get too small to move the gain at all about 0.9998 short of 1.
constexpr float kUnity = 0.999f;

// std::fmax without the library call: the other value when one is NaN.
inline float Max(float a, float b) {
    return b > a || a != a ? b : a;
}

}  // namespace

void MasterLimiter::Process(float* samples, int frames) {
    // Most blocks: at rest and under the ceiling, so nothing would change.
    if (frames <= 0) return;
    if (mGain == 1.0f && BlockPeak(samples, static_cast<std::size_t>(frames) * 2) <= kCeiling)
        return;
    float gain = mGain;
    for (int i = 0; i < frames; ++i) {
        float* frame = samples + 2 * i;
        float peak = Max(std::fabs(frame[0]), std::fabs(frame[1]));
        float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        if (needed < gain)
            gain = needed;
        else if (gain < 1.0f) {
            gain += (needed - gain) * kRelease;
            if (gain > kUnity) gain = 1.0f;
        }
        frame[0] *= gain;
        frame[1] *= gain;
    }
    mGain = gain;
}

}  // namespace engine
