#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// A screen that plays itself (waking up, the walks, a video): the player
// just watches until it ends.
class WatchPlayer : public ScreenPlayer {
  public:
    void Play(Hands& /*hands*/, double /*sinceStart*/, std::mt19937& /*chance*/) override {}
};

}  // namespace app::autoplay
