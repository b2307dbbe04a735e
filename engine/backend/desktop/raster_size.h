#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

namespace engine::desktop {

// The size, in pixels, at which a picture drawn `drawn` pixels wide (or high)
// is rasterised while its size changes: rounded up to a step of about an
// eighth of the size, so a scaling tween re-rasterises a handful of times
// instead of every frame, and kept within 1..maxSize.
inline int RasterSize(float drawn, int maxSize) {
    if (!(drawn > 1.0f)) return 1;
    int wanted = static_cast<int>(std::ceil(std::min(drawn, static_cast<float>(maxSize))));
    int step = std::max(1, static_cast<int>(std::bit_floor(static_cast<unsigned>(wanted))) / 8);
    return std::min(maxSize, (wanted + step - 1) / step * step);
}

// The whole pixels a picture drawn `drawn` pixels wide (or high) covers,
// within 1..maxSize. A hair over a whole number (float noise in a layout)
// does not add a pixel.
inline int ExactRasterSize(float drawn, int maxSize) {
    if (!(drawn > 1.0f)) return 1;
    return std::clamp(static_cast<int>(std::ceil(drawn - 0.01f)), 1, maxSize);
}

struct RasterExtent {
    int width = 0, height = 0;
    bool operator==(const RasterExtent&) const = default;
};

// Which raster draws a picture `drawnWidth` x `drawnHeight` pixels, given the
// rasters of it already made: one at least as large and at most a quarter
// larger is scaled down (a zoom that shrinks, a pop that settles); the first
// raster of a picture is made at the size it is drawn, so a background is
// copied pixel for pixel; a picture whose size keeps changing gets rasters
// in steps (RasterSize), unless the size is the `largest` it will be drawn at
// for a while (a zoom's), which is made exactly.
inline RasterExtent ChooseRaster(float drawnWidth, float drawnHeight,
                                 std::span<const RasterExtent> made, int maxSize,
                                 bool largest = false) {
    RasterExtent exact{ExactRasterSize(drawnWidth, maxSize), ExactRasterSize(drawnHeight, maxSize)};
    auto fits = [](int have, int want) {
        // A pixel short is as good: the scale differs by less than a pixel.
        return have >= want - 1 && have <= want + want / 4 + 1;
    };
    const RasterExtent* best = nullptr;
    for (const RasterExtent& raster : made)
        if (fits(raster.width, exact.width) && fits(raster.height, exact.height) &&
            (!best || raster.width * raster.height < best->width * best->height))
            best = &raster;
    if (best) return *best;
    if (made.empty() || largest) return exact;
    return {RasterSize(drawnWidth, maxSize), RasterSize(drawnHeight, maxSize)};
}

}  // namespace engine::desktop
