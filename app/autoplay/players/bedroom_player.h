#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The bedroom: taps the phone once it invites a tap, then swipes through the
// cards with the approve and decline buttons, a beat apart (taps while a card
// is still flying, or while Vevo fumes at her ex, simply do nothing).
class BedroomPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mNextTap = -1;
};

}  // namespace app::autoplay
