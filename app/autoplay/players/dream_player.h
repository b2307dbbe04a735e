#pragma once

#include <unordered_map>

#include "app/autoplay/screen_player.h"

namespace engine {
class SceneObject;
}

namespace app::autoplay {

// The dream: watches the bad things drifting in at the two heights and keeps
// Vevo away from the lane of the next one to reach her, floating low or high
// with short burns of the rocket (Space), until her date's planet arrives.
// No height is clear of both lanes, so she has to move.
class DreamPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    // The height to float at: away from the lane of the next bad thing.
    double TargetHeight(Hands& hands, const engine::SceneObject& vevo, double step);

    double mNextBurn = 0;
    double mLastHeight = 0;
    double mLastLook = -1;
    double mTarget = 0;
    // Where each drifting thing was at the last look, to tell its speed.
    std::unordered_map<const engine::SceneObject*, float> mLastX;
};

}  // namespace app::autoplay
