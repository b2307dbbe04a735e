/*
 * Computes the world circle afresh on each call, from the current centre, scale and radius.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CircleCollider2D::worldShape() const {
    Vec2 scale = worldScale();
    return ColliderShape::Circle(worldCenter(), std::fabs(mRadius) * std::max(scale.x, scale.y));
}

}  // namespace engine
