#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Widens the main camera's view on displays narrower than 16:9: the visible
// width stays 19.2 world units and the extra height shows more of the scene.
// Wider displays keep the camera the scene gave them.
class SetResolution : public engine::Behaviour {
  protected:
    void OnStart() override;
};

}  // namespace game
