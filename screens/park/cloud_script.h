#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class UIRect;
}

namespace game {

// One cloud over the park: it drifts left at its own speed and, once gone
// past the left edge, comes back from the right with a new speed, tilt, size
// and mirroring.
class CloudScript : public engine::Behaviour {
  public:
    engine::Ref<engine::UIRect> mRT;
    // Reference pixels per second.
    engine::Vec2 mMoveVector;
    // The rectangle's width, read at each restart.
    float mSize = 0;

    void StartCloudMovement();
    void OnPhysicsStep() override;

  protected:
    void OnCreate() override;
};

}  // namespace game
