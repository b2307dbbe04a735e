#pragma once

#include <cmath>
#include <cstddef>

namespace engine {

// The largest absolute value of `count` samples (0 for none; NaNs are passed
// over). Eight running maxima, so that the compiler makes vector code of it:
// it runs over every mixed block.
inline float BlockPeak(const float* samples, std::size_t count) {
    float lanes[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int j = 0; j < 8; ++j) {
            float a = std::fabs(samples[i + static_cast<std::size_t>(j)]);
            lanes[j] = a > lanes[j] ? a : lanes[j];
        }
    }
    float peak = 0.0f;
    for (float lane : lanes)
        peak = lane > peak ? lane : peak;
    for (; i < count; ++i) {
        float a = std::fabs(samples[i]);
        peak = a > peak ? a : peak;
    }
    return peak;
}

}  // namespace engine
