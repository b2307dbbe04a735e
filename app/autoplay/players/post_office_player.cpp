/*
 * Taps the stamp button or, failing that, the letters, with a random pause after a successful tap.
 */
#include "app/autoplay/players/post_office_player.h"

namespace app::autoplay {

void PostOfficePlayer::Play(Hands& hands, double sinceStart, std::mt19937& chance) {
    if (sinceStart < mNextTap || !hands.idle()) return;
    const char* target = hands.Sees("UIStampButton") ? "UIStampButton"
                         : hands.Sees("UILetters")   ? "UILetters"
                                                     : nullptr;
    // A failed tap sets no pause, so the next frame tries again.
    if (!target || !hands.Tap(target)) return;
    mNextTap = sinceStart + std::uniform_real_distribution<double>(0.3, 0.9)(chance);
}

}  // namespace app::autoplay
