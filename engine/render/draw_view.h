#pragma once

#include "engine/math/vec.h"

namespace engine {

class World;

// How the world meets the display this frame: the main camera's position and
// half-height, and the display's size in pixels (origin top left, y down).
struct DrawView {
    static constexpr float kDefaultOrthographicSize = 5.4f;

    Vec2 displaySize{1920, 1080};
    Vec2 cameraPosition;
    float orthographicSize = kDefaultOrthographicSize;

    // Of the main camera and the display of `world`; without a camera, one at
    // the origin with the default size.
    static DrawView For(World& world);
    // The display size the backend gave `world`, or 1920 x 1080 when it gave
    // none that can be drawn on.
    static Vec2 DisplaySizeOf(World& world);

    float pixelsPerUnit() const { return displaySize.y / (2 * orthographicSize); }
    Vec2 WorldToDisplay(Vec2 world) const;
    Vec2 DisplayToWorld(Vec2 display) const;
};

}  // namespace engine
