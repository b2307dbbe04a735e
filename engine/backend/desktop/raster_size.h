#pragma once

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::desktop {

// The size, in pixels, at which a picture drawn `drawn` pixels wide (or high)
// is rasterised: rounded up to a step of about an eighth of the size, so a
// scaling tween re-rasterises a handful of times instead of every frame, and
// kept within 1..maxSize.
inline int RasterSize(float drawn, int maxSize) {
    if (!(drawn > 1.0f)) return 1;
    int wanted = static_cast<int>(std::ceil(std::min(drawn, static_cast<float>(maxSize))));
    int step = std::max(1, static_cast<int>(std::bit_floor(static_cast<unsigned>(wanted))) / 8);
    return std::min(maxSize, (wanted + step - 1) / step * step);
}

}  // namespace engine::desktop
