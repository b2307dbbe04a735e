#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationController;
}

namespace game {

// The scene's transition into the next scene, on the object "LevelLoader".
class LevelLoader : public engine::Behaviour {
  public:
    // The transition animation, set in the scene; it has a trigger "Start".
    engine::Ref<engine::AnimationController> transition;

    // Starts the transition. Without a controller the scene changes unseen.
    void LoadNextScene();
};

}  // namespace game
