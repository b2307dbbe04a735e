#pragma once

#include <SDL.h>

namespace engine::desktop {

// A texture copy, `source` texels stretched over `target` display pixels.
struct TextureCopy {
    SDL_Rect source;
    SDL_FRect target;
};

// The copy cut to what of it lies on a display `width` x `height` pixels: the
// source shrinks to the texels the display shows (and one beyond each cut
// edge, so filtering reads what it read before) and the target to where they
// land. SDL's software renderer stretches a scaled copy into a temporary
// surface of the whole target: cut, that is no larger than the display.
// Mirrored copies cut the mirrored side. Unchanged when nothing lies off the
// display; an empty source when nothing lies on it.
TextureCopy CutToDisplay(const TextureCopy& copy, float width, float height, bool flipX,
                         bool flipY);

}  // namespace engine::desktop
