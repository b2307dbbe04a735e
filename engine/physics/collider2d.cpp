/*
 * Supplies what the collider shapes share: world centre, world scale, the overlap test, and
 * joining or leaving the trigger contact system as the component is enabled or disabled.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/trigger_contact_system.h"

namespace engine {

bool Collider2D::Overlaps(const Collider2D& other) const {
    return ShapesOverlap(worldShape(), other.worldShape());
}

Vec2 Collider2D::worldCenter() const {
    return sceneObject().TransformPoint(mOffset);
}

// A mirrored object has a negative scale; without the magnitude, shapes would get negative half
// sizes or radii.
Vec2 Collider2D::worldScale() const {
    Vec3 scale = sceneObject().lossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

void Collider2D::OnEnable() {
    world().system<TriggerContactSystem>().Add(*this);
}

void Collider2D::OnDisable() {
    // findSystem: a collider leaving while the world shuts down makes no system.
    if (auto* system = world().findSystem<TriggerContactSystem>()) system->Remove(*this);
}

}  // namespace engine
