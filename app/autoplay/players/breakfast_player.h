#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// Breakfast at the fridge: once the foods glow on the shelves, looks them
// over for a moment and taps one of the four, picked by chance.
class BreakfastPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mSeenAt = -1;
    bool mTapped = false;
};

}  // namespace app::autoplay
