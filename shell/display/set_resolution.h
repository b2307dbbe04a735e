#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

// Widens the main camera's view on displays narrower than 16:9: the visible
// width stays 19.2 world units and the extra height shows more of the scene.
// Wider displays keep the camera the scene gave them. Fitted again whenever
// the display changes size (a turned phone), before the drawing.
class SetResolution : public engine::Behaviour {
  protected:
    void OnStart() override { Fit(); }
    void OnLateUpdate() override;

  private:
    void Fit();

    std::optional<engine::Vec2> mFittedFor;
    std::optional<float> mSceneSize;
};

}  // namespace game
