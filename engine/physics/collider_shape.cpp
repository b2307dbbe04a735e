/*
 * Contact tests between boxes and circles in world space. ShapesOverlap picks the test by the two
 * kinds, and comparisons use `<=` so that touching counts.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>

namespace engine {
namespace {

// Left squared, so callers compare with a squared reach and need no square root.
float DistanceSquared(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

bool CirclesOverlap(const ColliderShape& a, const ColliderShape& b) {
    float reach = a.radius + b.radius;
    return DistanceSquared(a.center, b.center) <= reach * reach;
}

bool BoxCircleOverlap(const ColliderShape& box, const ColliderShape& circle) {
    Aabb area = box.bounds();
    // The box point closest to the circle's centre; a centre inside the box is its own nearest
    // point, at distance 0. std::clamp needs min <= max, so half sizes must not be negative.
    Vec2 nearest{std::clamp(circle.center.x, area.min.x, area.max.x),
                 std::clamp(circle.center.y, area.min.y, area.max.y)};
    return DistanceSquared(nearest, circle.center) <= circle.radius * circle.radius;
}

}  // namespace

bool ColliderShape::Contains(Vec2 point) const {
    if (kind == Kind::Box) return bounds().Contains(point);
    return DistanceSquared(point, center) <= radius * radius;
}

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return a.bounds().Overlaps(b.bounds());
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) return CirclesOverlap(a, b);
    // One of each kind is left here; the box must go first.
    return a.kind == Kind::Box ? BoxCircleOverlap(a, b) : BoxCircleOverlap(b, a);
}

}  // namespace engine
