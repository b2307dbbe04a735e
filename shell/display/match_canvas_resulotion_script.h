#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Chooses how the canvas scaler on its object follows the display: with the
// height on displays wider than 16:9, with the width otherwise, so that the
// 1920 x 1080 design always fits. Without a scaler it does nothing.
class MatchCanvasResulotionScript : public engine::Behaviour {
  protected:
    void OnEnable() override;
};

}  // namespace game
