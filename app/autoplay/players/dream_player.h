#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The dream: keeps Vevo floating between the two lanes, where nothing that
// drifts in touches her, with short burns of the rocket (Space) whenever she
// sinks below that height, until her date's planet arrives.
class DreamPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mNextBurn = 0;
    double mLastHeight = 0;
    double mLastLook = -1;
};

}  // namespace app::autoplay
