/*
 * Writes a captured frame to a PNG file through SDL_image, logging one error line and giving false
 * when there is no frame or a step fails.
 */
#include "engine/backend/desktop/frame_image.h"

#include <SDL_image.h>

#include "engine/backend/desktop/sdl_handles.h"
#include "engine/log/log.h"

namespace engine {

bool FrameImage::SavePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("Screenshot " + file.string() + " not written: no frame was drawn");
        return false;
    }
    // The surface borrows rgba without copying it, so it must not outlive this image.
    desktop::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("Screenshot " + file.string() + " not written: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
