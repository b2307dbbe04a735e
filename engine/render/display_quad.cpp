#include "engine/render/display_quad.h"

#include <cmath>
#include <numbers>

namespace engine {

bool DisplayQuad::Contains(Vec2 point) const {
    // Into the quad's own frame, y up, turning back by its rotation.
    Vec2 offset = RotateDegrees({point.x - centre.x, centre.y - point.y}, -rotation);
    return std::abs(offset.x) <= size.x / 2 && std::abs(offset.y) <= size.y / 2;
}

}  // namespace engine
