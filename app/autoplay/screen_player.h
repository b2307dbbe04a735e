#pragma once

#include <memory>
#include <random>

#include "app/autoplay/hands.h"

namespace app::autoplay {

// Plays one screen as a person would: it looks at what the screen shows and
// acts through the hands, never by calling the screen's code.
class ScreenPlayer {
  public:
    virtual ~ScreenPlayer() = default;
    // Called before every frame while the screen is shown; `sinceStart` is
    // the game time since it started. `chance` is the autoplayer's own
    // generator, so the game's random draws stay as they would be.
    virtual void Play(Hands& hands, double sinceStart, std::mt19937& chance) = 0;
};

// The player of screen `screenIndex`.
std::unique_ptr<ScreenPlayer> MakeScreenPlayer(int screenIndex);

}  // namespace app::autoplay
