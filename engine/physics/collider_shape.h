#pragma once

#include "engine/physics/aabb.h"

namespace engine {

// A collider placed in the world: an axis-aligned box or a circle.
struct ColliderShape {
    enum class Kind { Box, Circle };

    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfSize;     // boxes
    float radius = 0;  // circles

    static ColliderShape Box(Vec2 center, Vec2 halfSize) {
        return {Kind::Box, center, halfSize, 0};
    }
    static ColliderShape Circle(Vec2 center, float radius) {
        return {Kind::Circle, center, {radius, radius}, radius};
    }

    Aabb bounds() const { return Aabb::FromCenter(center, halfSize); }
    bool Contains(Vec2 point) const;
};

// Touching counts as overlapping.
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
