/*
 * Tracks lost focus and hiding; a hold begun by hiding lasts until AfterFrame runs while neither
 * hidden nor paused.
 */
#include "app/sound_hold.h"

namespace app {

void SoundHold::OnFocus(bool focused, bool pauseHoldsTheGame) {
    mUnfocused = !focused && !pauseHoldsTheGame;
}

void SoundHold::OnHidden(bool hidden) {
    mHidden = hidden;
    if (hidden) mHeldSinceHidden = true;
}

void SoundHold::AfterFrame(bool paused) {
    if (!mHidden && !paused) mHeldSinceHidden = false;
}

}  // namespace app
