#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The therapist: once the answer bubbles are up, reads them for a moment and
// taps one of them; the clock started by the first choice ends the visit.
class TherapistPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mSeenAt = -1;
};

}  // namespace app::autoplay
