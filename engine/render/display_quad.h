#pragma once

#include "engine/math/vec.h"

namespace engine {

// A rectangle on the display in pixels (origin top left, y down): its centre,
// its unrotated size and its turn about the centre. A mirrored picture is
// flipped before it is turned.
struct DisplayQuad {
    Vec2 centre;
    Vec2 size;  // width and height, never negative
    // Degrees counter-clockwise as the player sees it, as in the world
    // (SDL's angle is the negative of this).
    float rotation = 0;
    bool flipX = false;
    bool flipY = false;

    // Edges count as inside.
    bool Contains(Vec2 point) const;
};

}  // namespace engine
