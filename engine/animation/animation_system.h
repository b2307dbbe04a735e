#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class AnimationController;
class World;

// Moves every enabled animation controller on, once a frame, after the tweens.
class AnimationSystem : public FrameSystem {
  public:
    // After the tween system's order.
    static constexpr int kOrder = 200;

    explicit AnimationSystem(World&) {}

    void Register(AnimationController* controller);
    // Safe while the system is running: the slot empties and is swept later.
    void Unregister(AnimationController* controller);
    std::size_t controllerCount() const;

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return kOrder; }

  private:
    std::vector<AnimationController*> mControllers;
    bool mHasGaps = false;
};

}  // namespace engine
