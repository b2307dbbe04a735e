#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Chooses how the canvas scaler on its object follows the display: with the
// height on displays wider than 16:9, with the width otherwise, so that the
// 1920 x 1080 design always fits. Chosen again every frame, so a turned
// phone or a resized window refits before the drawing. Without a scaler it
// does nothing.
class MatchCanvasResulotionScript : public engine::Behaviour {
  protected:
    void OnEnable() override { Fit(); }
    // Before the late updates, which fit the elements to the canvas's rectangle.
    void OnUpdate() override { Fit(); }

  private:
    void Fit();
};

}  // namespace game
