#include "app/autoplay/players/menu_player.h"

namespace app::autoplay {
namespace {
// A player waits for the menu to fade in (1 s) and reads it for a moment.
constexpr double kReadSeconds = 1.3;
// If a tap came before the menu took presses, another one after a while.
constexpr double kRetrySeconds = 3.0;
}  // namespace

void MenuPlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    if (!hands.idle()) return;
    const char* button = hands.Sees("NewGameButton") ? "NewGameButton"
                         : hands.Sees("PlayButton")  ? "PlayButton"
                                                     : nullptr;
    if (!button) return;
    if (mNextTap < 0) mNextTap = sinceStart + kReadSeconds;
    if (sinceStart < mNextTap) return;
    if (hands.Tap(button)) mNextTap = sinceStart + kRetrySeconds;
}

}  // namespace app::autoplay
