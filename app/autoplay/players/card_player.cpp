/*
 * Taps the card when the hands are free, spacing successful taps two seconds apart.
 */
#include "app/autoplay/players/card_player.h"

namespace app::autoplay {

void CardPlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    if (sinceStart < mNextTap || !hands.idle()) return;
    if (hands.Tap("UICard")) mNextTap = sinceStart + 2.0;
}

}  // namespace app::autoplay
