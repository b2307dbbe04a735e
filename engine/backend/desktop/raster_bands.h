#pragma once

#include <SDL.h>

#include <functional>

#include "engine/backend/desktop/sdl_handles.h"

namespace engine::desktop {

// How many horizontal bands a raster of `width` x `height` pixels is made in,
// side by side, on a machine with `cores` cores: one for a small raster, more
// for a large one (a background, a zoom), so its first frame waits about as
// long as for a band.
int RasterBandCount(int width, int height, unsigned cores);

// The raster of `area` made as `bands` horizontal bands, each by
// `rasterise(band)` (on threads of its own, the first on this one), joined top
// to bottom. Null when a band fails or is not the size asked.
SurfacePtr RasteriseInBands(SDL_Rect area, int bands,
                            const std::function<SurfacePtr(SDL_Rect band)>& rasterise);

}  // namespace engine::desktop
