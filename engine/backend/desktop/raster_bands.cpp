#include "engine/backend/desktop/raster_bands.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/backend/desktop/mapped_blocks.h"

namespace engine::desktop {
namespace {

// Below this many pixels a band costs more in threads than it saves.
constexpr long kPixelsPerBand = 400'000;
constexpr int kMostBands = 8;
// Thinner bands would repeat the rasteriser's set-up for little area.
constexpr int kLeastBandRows = 64;

}  // namespace

int RasterBandCount(int width, int height, unsigned cores) {
#if defined(__EMSCRIPTEN__)
    // A page's threads come from a small pool the raster workers already use.
    (void)width, (void)height, (void)cores;
    return 1;
#else
    if (width <= 0 || height <= 0) return 1;
    long byArea = long{width} * height / kPixelsPerBand;
    // Half the cores: the other raster workers and the renderer share them.
    long byCores = std::max(1u, cores / 2);
    long byRows = std::max(1, height / kLeastBandRows);
    return static_cast<int>(std::clamp<long>(std::min({byArea, byCores, byRows}), 1, kMostBands));
#endif
}

SurfacePtr RasteriseInBands(SDL_Rect area, int bands,
                            const std::function<SurfacePtr(SDL_Rect band)>& rasterise) {
    bands = std::clamp(bands, 1, std::max(1, area.h));
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < bands; ++i) {
        int top = area.y + area.h * i / bands, bottom = area.y + area.h * (i + 1) / bands;
        rects.push_back({area.x, top, area.w, bottom - top});
    }
    std::vector<SurfacePtr> made(rects.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < rects.size(); ++i) {
        try {
            // A band's pixels are mapped apart, as the worker's own are, so its
            // thread's heap keeps none of them once the band is joined.
            threads.emplace_back([&, i] {
                MappedBlocksScope mapped;
                made[i] = rasterise(rects[i]);
            });
        } catch (const std::system_error&) {
            made[i] = rasterise(rects[i]);  // no thread to spare: here, in turn
        }
    }
    made[0] = rasterise(rects[0]);
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t i = 0; i < made.size(); ++i) {
        const SDL_Surface* band = made[i].get();
        if (!band || band->w != rects[i].w || band->h != rects[i].h ||
            band->format->format != made[0]->format->format)
            return nullptr;
    }
    SurfacePtr joined(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, made[0]->format->format));
    if (!joined || joined->format->BytesPerPixel != made[0]->format->BytesPerPixel) return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(area.w) * joined->format->BytesPerPixel;
    auto* to = static_cast<Uint8*>(joined->pixels);
    for (const SurfacePtr& band : made) {
        const auto* from = static_cast<const Uint8*>(band->pixels);
        for (int y = 0; y < band->h; ++y, to += joined->pitch)
            std::memcpy(to, from + static_cast<std::ptrdiff_t>(y) * band->pitch, rowBytes);
    }
    return joined;
}

}  // namespace engine::desktop
