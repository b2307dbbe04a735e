#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A circle trigger. An unevenly scaled object scales the radius by its larger
// scale, so the circle covers the stretched one.
class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}) : mRadius(radius) {
        SetOffset(offset);
    }

    float radius() const { return mRadius; }
    // In the object's local units; a negative radius counts as its magnitude.
    void SetRadius(float radius) { mRadius = radius; }

    ColliderShape worldShape() const override;

  private:
    float mRadius = 0.5f;
};

}  // namespace engine
