#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The dream: watches Vevo's height and fires the burner (Space) whenever she
// sinks below the middle, so she floats between the two lanes of drifting
// things until her date's planet arrives.
class DreamPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mNextBurn = 0;
    double mLastHeight = 0;
};

}  // namespace app::autoplay
