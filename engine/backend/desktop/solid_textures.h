#pragma once

#include "engine/backend/desktop/sdl_handles.h"

namespace engine::desktop {

// A magenta and black checker of 8 x 8 cells, drawn where a picture is missing
// so the gap shows at a glance.
TexturePtr MakePlaceholderTexture(SDL_Renderer* renderer);

}  // namespace engine::desktop
