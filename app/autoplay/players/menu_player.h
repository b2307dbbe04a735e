#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The main menu: waits for the buttons to settle, then starts the story from
// its beginning: Play for a new player, New game for a returning one (after a
// whole story, Continue would lead straight back to the park).
class MenuPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    double mNextTap = -1;
};

}  // namespace app::autoplay
