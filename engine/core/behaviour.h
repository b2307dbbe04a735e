#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {

class Collider2D;
struct Time;

// A component with the per-frame hooks and timed routines of the game loop.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // Runs the routine's first step at once and schedules the rest. Returns an
    // empty handle (with a warning) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    // Ends the routine (and the routine it is running) at once.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks, called by the frame loop in the order of the frame (see World).
    // Once, before the first per-frame hook.
    virtual void OnStart() {}
    // Each frame, after input.
    virtual void OnUpdate() {}
    // Each frame, after routines, tweens and animations.
    virtual void OnLateUpdate() {}
    // Each physics step, after its trigger contacts.
    virtual void OnPhysicsStep() {}
    // Trigger contacts of a collider on this object with another one.
    virtual void OnTriggerBegin(Collider2D& /*other*/) {}
    virtual void OnTriggerPersist(Collider2D& /*other*/) {}
    virtual void OnTriggerEnd(Collider2D& /*other*/) {}

  protected:
    const Time& time() const;
    float gameTime() const;
    float deltaTime() const;

  private:
    friend class World;
    friend class SceneObject;

    bool mStarted = false;
    std::vector<RoutineHandle> mRoutines;
};

}  // namespace engine
