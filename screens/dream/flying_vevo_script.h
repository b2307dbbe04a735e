#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace engine {
class AnimationController;
class SceneObject;
}  // namespace engine

namespace game {

// On flying Vevo in the dream: her trigger contacts with the drifting
// objects, and the failure reaction.
class FlyingVevoScript : public engine::Behaviour {
  public:
    // The dream screen's animation controller, set by the scene.
    engine::Ref<engine::AnimationController> screenAnimator;

    // Plays the failure reaction (sound, reaction layer, bool "Bad").
    void StrikeOut();

  protected:
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    engine::Routine BadObjectDestroy(engine::Ref<engine::SceneObject> object);
};

}  // namespace game
