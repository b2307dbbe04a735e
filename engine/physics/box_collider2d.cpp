/*
 * Works out the world box from the collider's size, scale and rotation each time it is asked,
 * keeping no cached copy.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"

namespace engine {

ColliderShape BoxCollider2D::worldShape() const {
    Vec2 scale = worldScale();
    Vec2 half{std::fabs(mSize.x) * scale.x * 0.5f, std::fabs(mSize.y) * scale.y * 0.5f};
    float degrees = sceneObject().eulerAngles().z;
    if (degrees != 0) {
        float radians = DegreesToRadians(degrees);
        float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
        // Half sizes (2, 1) turned by 90 degrees become (1, 2); at 45 degrees both are about 2.12.
        half = {c * half.x + s * half.y, s * half.x + c * half.y};
    }
    return ColliderShape::Box(worldCenter(), half);
}

}  // namespace engine
