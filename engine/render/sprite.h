#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {

// World sprites are drawn at 100 pixels per world unit, so the 1920 x 1080
// design shows 19.2 x 10.8 units.
constexpr float kPixelsPerUnit = 100;

// A picture as the scene uses it: its id under the assets root, its size in
// pixels at design scale and the point it hangs from (0,0 bottom left, 1,1 top
// right).
struct Sprite {
    std::string picture;
    Vec2 sizePixels{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    bool operator==(const Sprite&) const = default;
    // The size in world units.
    Vec2 worldSize() const { return sizePixels / kPixelsPerUnit; }
};

}  // namespace engine
