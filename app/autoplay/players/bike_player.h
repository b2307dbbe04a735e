#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The bicycle ride: holds the pedal control; while a warning sign is up it
// lets go and pedals in short pushes from a standstill, never fast enough to
// crash; when the ride starts again (the bike on the progress bar jumps back)
// it presses afresh.
class BikePlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mCarefulSince = -1;
    float mLastProgress = 0;
};

}  // namespace app::autoplay
