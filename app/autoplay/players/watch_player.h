#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// A screen that plays by itself (waking up, the walks, a cutscene, the
// credits): sit back and watch. The park's link is left alone, so no browser opens.
class WatchPlayer : public ScreenPlayer {
  public:
    void Play(Hands& /*hands*/, double /*sinceStart*/, std::mt19937& /*chance*/) override {}
};

}  // namespace app::autoplay
