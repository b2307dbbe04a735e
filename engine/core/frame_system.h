#pragma once

namespace engine {

class World;

// An engine service that takes part in the frame: the trigger contacts, the
// interface's pointer events, tweens, animation controllers, particles. Each
// phase runs the systems in ascending order().
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;

    // Within a physics step, before the physics-step hooks.
    virtual void PhysicsStep(float /*step*/) {}
    // After the physics steps: pointer and key events.
    virtual void ProcessInput() {}
    // After the routines' frame waits: tweens, then animation controllers.
    virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    virtual int order() const { return 0; }
};

}  // namespace engine
