#pragma once

#include <SDL.h>

#include <optional>

#include "engine/backend/desktop/frame_image.h"

namespace engine::desktop {

// Reads the renderer's current target back; call it before the frame is
// presented, since what stays in the back buffer afterwards is undefined.
std::optional<FrameImage> CaptureFrame(SDL_Renderer* renderer);

}  // namespace engine::desktop
