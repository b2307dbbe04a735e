#pragma once

namespace app {

// Whether the mixer holds every voice while the game is out of the player's
// hands. Losing focus holds the sound unless a pause overlay holds the game
// (its own fade then quiets it). A hidden page holds it at once, whatever the
// overlay is doing, since a hidden page gets no frames to run that fade; once
// shown again the sound stays held until no pause overlay is paused, so it
// comes back with Resume and not before.
class SoundHold {
  public:
    void OnFocus(bool focused, bool pauseHoldsTheGame);
    void OnHidden(bool hidden);
    // Once a frame, with whether a pause overlay is paused.
    void AfterFrame(bool paused);
    bool held() const { return mUnfocused || mHidden || mHeldSinceHidden; }
    // Shown again after a hide, the sound still held for the pause's Resume.
    bool waitingForResume() const { return mHeldSinceHidden && !mHidden; }

  private:
    bool mUnfocused = false;
    bool mHidden = false;
    bool mHeldSinceHidden = false;
};

}  // namespace app
