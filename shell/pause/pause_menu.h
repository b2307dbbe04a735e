#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "shell/bound_event.h"

namespace engine {
class AnimationController;
}

namespace game {

// Freezes and resumes the whole game: game time, sound and the overlay's
// animation (triggers "Pause" and "Unpause"), on the Escape/back key (a pad's
// Start), on a call from the scene, when the window loses focus or a pad is
// pulled out; Back (a pad's East) resumes. It offers the way back
// to the main menu. Lives on the pause overlay's object, next to the overlay's
// animation controller, which it sets to run on real time so that the overlay
// animates while the game stands still.
//
// A pause never outlives its overlay: when the overlay goes away while it
// holds the game (its scene is replaced during a load), it resumes, and an
// overlay that starts in the same frame (the new scene's) takes the pause over
// at the end of that frame.
class PauseMenu : public engine::Behaviour {
  public:
    // Raised after the guard of OnPressPause, before the sound fades out.
    BoundEvent<> on_pausing;
    // Raised at the end of Resume, once the sound fades in and time runs.
    BoundEvent<> on_resumed;
    // Raised by MainMenu before the flow is asked for the main menu.
    BoundEvent<> on_leaving;

    // Pauses, unless already paused. The keys but Escape and every press
    // outside the overlay stop reaching the game; a press held on a screen
    // is let go there first.
    void OnPressPause();
    // Resumes; called while running it still sets "Unpause", fades the sound
    // in and sets the time scale to 1. Does nothing after MainMenu.
    void Resume();
    // Time runs again and the flow goes to screen 0 without a checkpoint. The
    // overlay stays as it is until the scene change replaces it, holding the
    // input and the old screen's sounds: Escape and Resume do nothing then.
    void MainMenu();
    // The window lost focus or was minimised: pauses as Escape would. It stays
    // paused when focus returns, until the player resumes.
    void OnFocusLost();

    bool isPaused() const { return paused; }
    // Paused with the game standing still. False after MainMenu, which leaves
    // `paused` set while time runs on into the scene change; the app then
    // silences the sound itself when focus goes.
    bool holdsTheGame() const;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    engine::Routine TakeOverPause();
    void SetOverlayTrigger(const char* trigger);
    void CaptureInput();
    void ReleaseInput();

    bool paused = false;
    bool mLeaving = false;     // MainMenu was chosen
    bool mHoldsInput = false;  // the keys and presses are the overlay's
    engine::Ref<engine::AnimationController> mAnimator;
};

}  // namespace game
