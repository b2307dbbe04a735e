/*
 * Times how long the bubbles have been in view, then taps a random one; losing sight of the first
 * bubble or making a tap restarts the timing.
 */
#include "app/autoplay/players/therapist_player.h"

namespace app::autoplay {
namespace {
constexpr const char* kBubbles[] = {"UIBubbleOne", "UIBubbleTwo", "UIBubbleThree"};
constexpr double kReadSeconds = 0.8;
}  // namespace

void TherapistPlayer::Play(Hands& hands, double sinceStart, std::mt19937& chance) {
    if (!hands.idle()) return;
    if (!hands.Sees(kBubbles[0])) {
        mSeenAt = -1;  // talking, or the visit is over
        return;
    }
    if (mSeenAt < 0) mSeenAt = sinceStart;
    if (sinceStart < mSeenAt + kReadSeconds) return;
    // Bubbles still up after a tap are read afresh for 0.8 s.
    if (hands.Tap(kBubbles[std::uniform_int_distribution<int>(0, 2)(chance)])) mSeenAt = -1;
}

}  // namespace app::autoplay
