#include "app/autoplay/players/bedroom_player.h"

namespace app::autoplay {
namespace {
// A card is read for a moment before the verdict.
constexpr double kReadSeconds = 0.8;
constexpr double kPhoneRetrySeconds = 1.5;
}  // namespace

void BedroomPlayer::Play(Hands& hands, double sinceStart, std::mt19937& chance) {
    if (!hands.idle() || sinceStart < mNextTap) return;
    if (hands.Sees("UIApproveButton")) {
        std::uniform_int_distribution<int> coin(0, 1);
        if (hands.Tap(coin(chance) ? "UIApproveButton" : "UIDeclineButton"))
            mNextTap = sinceStart + kReadSeconds;
    } else if (hands.Tap("UISmallPhone")) {
        mNextTap = sinceStart + kPhoneRetrySeconds;
    }
}

}  // namespace app::autoplay
