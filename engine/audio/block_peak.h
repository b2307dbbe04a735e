#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// The largest absolute value of `count` samples (0 for none; NaNs are passed
// over). It runs over every mixed block, so it works on four samples at a time
// (the compiler's vector types: plain loops of this kind stay one by one).
inline float BlockPeak(const float* samples, std::size_t count) {
    using Float4 = float __attribute__((vector_size(16)));
    using Bits4 = std::uint32_t __attribute__((vector_size(16)));
    const Bits4 noSign = {0x7fffffffu, 0x7fffffffu, 0x7fffffffu, 0x7fffffffu};
    Float4 high = {0, 0, 0, 0}, low = {0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        Float4 a, b;
        std::memcpy(&a, samples + i, sizeof a);
        std::memcpy(&b, samples + i + 4, sizeof b);
        a = reinterpret_cast<Float4>(reinterpret_cast<Bits4>(a) & noSign);
        b = reinterpret_cast<Float4>(reinterpret_cast<Bits4>(b) & noSign);
        high = a > high ? a : high;
        low = b > low ? b : low;
    }
    high = low > high ? low : high;
    float peak = 0.0f;
    for (int lane = 0; lane < 4; ++lane)
        peak = high[lane] > peak ? high[lane] : peak;
    for (; i < count; ++i) {
        float a = std::fabs(samples[i]);
        peak = a > peak ? a : peak;
    }
    return peak;
}

}  // namespace engine
