#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A box trigger. A turned object turns the box's centre with it, and the box
// itself counts as the axis-aligned box around the turned one: cheap, and
// exact for the unturned boxes the game uses.
class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : mSize(size) { SetOffset(offset); }

    Vec2 size() const { return mSize; }
    // In the object's local units; negative sizes count as their magnitude.
    void SetSize(Vec2 size) { mSize = size; }

    ColliderShape worldShape() const override;

  private:
    Vec2 mSize{1, 1};
};

}  // namespace engine
