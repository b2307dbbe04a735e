#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The post office: taps the pile whenever it is offered and the stamp button
// whenever it shows, with a clerk's short pauses; the shift ends by itself.
class PostOfficePlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mNextTap = 0.6;
};

}  // namespace app::autoplay
