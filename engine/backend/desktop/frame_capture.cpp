/*
 * Copies the pixels of the renderer's current target into a FrameImage, or gives nullopt when the
 * size is unknown or empty or the read fails.
 */
#include "engine/backend/desktop/frame_capture.h"

#include <string>

#include "engine/log/log.h"

namespace engine::desktop {

std::optional<FrameImage> CaptureFrame(SDL_Renderer* renderer) {
    FrameImage image;
    if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0 || image.empty())
        return std::nullopt;
    // The cast makes the whole product std::size_t, so it cannot overflow int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine::desktop
