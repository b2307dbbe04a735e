#include "engine/render/display_quad.h"

#include <cmath>
#include <numbers>

namespace engine {

bool DisplayQuad::Contains(Vec2 point) const {
    // Into the quad's own frame, y up, turning back by its rotation.
    Vec2 offset{point.x - centre.x, centre.y - point.y};
    if (rotation != 0) {
        float radians = -rotation * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(radians), s = std::sin(radians);
        offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    return std::abs(offset.x) <= size.x / 2 && std::abs(offset.y) <= size.y / 2;
}

}  // namespace engine
