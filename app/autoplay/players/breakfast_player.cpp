/*
 * Waits until the first food can be pressed, lets a short look pass, then makes one random choice
 * and does nothing more.
 */
#include "app/autoplay/players/breakfast_player.h"

#include <array>

namespace app::autoplay {
namespace {

constexpr std::array<const char*, 4> kFoods{"UIKrembo", "UINaknik", "UIPizza", "UISushi"};
constexpr double kLookSeconds = 0.7;

}  // namespace

void BreakfastPlayer::Play(Hands& hands, double sinceStart, std::mt19937& chance) {
    if (mTapped || !hands.idle() || !hands.Sees(kFoods[0])) return;
    if (mSeenAt < 0) mSeenAt = sinceStart;
    if (sinceStart < mSeenAt + kLookSeconds) return;
    std::uniform_int_distribution<std::size_t> pick(0, kFoods.size() - 1);
    // A failed tap leaves mTapped false, so the next frame draws again.
    mTapped = hands.Tap(kFoods[pick(chance)]);
}

}  // namespace app::autoplay
