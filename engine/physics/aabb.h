#pragma once

#include "engine/math/vec.h"

namespace engine {

// An axis-aligned box in world units: what a collider covers this moment.
struct Aabb {
    Vec2 min;
    Vec2 max;

    static constexpr Aabb FromCenter(Vec2 center, Vec2 halfSize) {
        return {center - halfSize, center + halfSize};
    }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 extents() const { return size() * 0.5f; }
    // Edges count as inside, so touching shapes are in contact.
    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    constexpr bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }
};

}  // namespace engine
