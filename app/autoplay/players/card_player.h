#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// A screen that shows a card to tap (the stand-in of a screen not built yet):
// reads it for a moment, taps it, and taps again if nothing happened.
class CardPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mNextTap = 0.8;
};

}  // namespace app::autoplay
