#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

// One per scene: wakes the scene's screen objects (their creation hooks
// register them with the flow), then starts the flow.
class KickoffScript : public engine::Behaviour {
  public:
    // The scene's screen objects, set in the scene.
    std::vector<engine::Ref<engine::SceneObject>> mScreens;

  protected:
    void OnStart() override;
};

}  // namespace game
