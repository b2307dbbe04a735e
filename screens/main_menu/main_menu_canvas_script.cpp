/*
 * Runs the menu through two timed routines, one that fades the screen in and one that plays out a
 * button press. Each of the three button handlers stops its button from taking taps, then starts
 * the shared press routine with its own hand position, pressed sprite and next screen. That
 * routine ends by sending the finish event, while the debug path sets the screen directly. The
 * saved lastScreenPlayed decides both the layout shown and where continue leads.
 */
#include "screens/main_menu/main_menu_canvas_script.h"

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/app_services/application.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/screen_helpers.h"
#include "shell/screens_manager.h"

namespace game {
namespace {

// -1 stands for no progress yet; the layout choice and continue both test for it.
int LastScreenPlayed() {
    return MyGameManager::Instance()->playerData().general.lastScreenPlayed;
}

}  // namespace

void MainMenuCanvasScript::OnCreate() {
    mScreenIndex = 0;
    InitBaseScript();
    StartCommon();
}

void MainMenuCanvasScript::OnStartScreen() {
    OpenScreen();
    StartRoutine(HandleScreenShow());
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(0, 1, true);
    audio->PlaySound2(AudioManager::Sound_mainMenu_amb, true, 0, 1, 1);
}

// The buttons answer through their own handlers.
void MainMenuCanvasScript::OnUIPress(engine::SceneObject*) {}

// Takes 1 second on a normal start and 5.5 at the first activation (1 + 2.5 + 1 + 1). The 1-second
// waits match the fades, which run on beside the routine.
engine::Routine MainMenuCanvasScript::HandleScreenShow() {
    MyGameManager* manager = MyGameManager::Instance();
    if (mBlackOverlay) {
        mBlackOverlay->sceneObject().SetActive(true);
        mBlackOverlay->SetColor(engine::Color::Black());
    }
    SetActive(mEarphoneMessageScreen, manager->isFirstActivation);
    if (mBlackOverlay) engine::tween::Fade(*mBlackOverlay, 0, 1);
    // The layout is picked before the first wait, while the overlay still covers the menu, so the
    // change is not seen.
    bool newPlayer = LastScreenPlayed() == -1;
    SetActive(mNewPlayerLayout, newPlayer);
    SetActive(mReturningPlayerLayout, !newPlayer);
    co_await engine::Seconds(1);

    if (manager->isFirstActivation) {
        // The flag sits in the manager, so a later start of this screen skips the message.
        manager->isFirstActivation = false;
        co_await engine::Seconds(2.5f);  // the message stays readable
        if (mBlackOverlay) engine::tween::Fade(*mBlackOverlay, 1, 1);
        co_await engine::Seconds(1);
        SetActive(mEarphoneMessageScreen, false);
        if (mBlackOverlay) engine::tween::Fade(*mBlackOverlay, 0, 1);
        co_await engine::Seconds(1);
    }
    if (mBlackOverlay) mBlackOverlay->sceneObject().SetActive(false);
}

void MainMenuCanvasScript::OnUINuboPressPlay() {
    if (!mPlayButton) return;
    // Without this a second tap could start another press routine, and with it a second finish
    // event.
    mPlayButton->SetRaycastTarget(false);
    if (mAnimator) mAnimator->SetTrigger("play");
    StartRoutine(NuboPressButtonEffect(NUBO_HAND_PUSH_POSITION_MAIN, mPlayButton,
                                       mSelectedPlayButtonSprite, 1));
}

void MainMenuCanvasScript::OnUINuboPressNewGame() {
    if (!mNewGameButton) return;
    mNewGameButton->SetRaycastTarget(false);
    if (mAnimator) mAnimator->SetTrigger("play");
    StartRoutine(NuboPressButtonEffect(NUBO_HAND_PUSH_POSITION_SECONDARY, mNewGameButton,
                                       mSelectedNewGameButtonSprite, 1));
}

void MainMenuCanvasScript::OnUINuboPressContinue() {
    if (!mContinueButton) return;
    mContinueButton->SetRaycastTarget(false);
    if (mNewGameButton) mNewGameButton->SetRaycastTarget(false);
    if (mAnimator) mAnimator->SetTrigger("play");
    // A saved 7 is passed on as 7; -1 falls back to 1, the screen that play starts with.
    int saved = LastScreenPlayed();
    StartRoutine(NuboPressButtonEffect(NUBO_HAND_PUSH_POSITION_MAIN, mContinueButton,
                                       mSelectedContinueButtonSprite, saved == -1 ? 1 : saved));
}

// The arguments come by value because the routine outlives the handler that starts it.
engine::Routine MainMenuCanvasScript::NuboPressButtonEffect(engine::Vec2 pushPosition,
                                                            engine::Ref<engine::UIImage> button,
                                                            engine::Sprite pressedSprite,
                                                            int nextScreen) {
    AudioManager::Instance()->PlaySound(AudioManager::Sound_mainMenu_nuboHand);
    if (mNuboHand)
        engine::tween::AnchorPos(*mNuboHand, pushPosition, 1, false)
            .SetEase(engine::Ease::OutCubic);
    co_await engine::Seconds(1.2f);

    AudioManager::Instance()->PlaySound(AudioManager::Sound_mainMenu_clickStart);
    if (button) button->SetSprite(pressedSprite);
    // The 1-second push is over after the 1.2 waited, so no tween overrides this jump; for play
    // the hand goes from (515, -148) to (525, -158).
    if (mNuboHand)
        mNuboHand->SetAnchoredPosition(mNuboHand->anchoredPosition() + engine::Vec2{10, -10});
    co_await engine::Seconds(0.8f);

    // Undoes what SetScreenDebug may have set, so a start from the buttons leaves debug mode.
    MyGameManager::Instance()->debugMode = false;
    SendScreenFinishedEvent(true, nextScreen, false);
}

void MainMenuCanvasScript::DisplayDebugScreen() {
    SetActive(mDebugScreen, true);
}
void MainMenuCanvasScript::HideDebugScreen() {
    SetActive(mDebugScreen, false);
}

void MainMenuCanvasScript::SetScreenDebug(int index) {
    MyGameManager::Instance()->debugMode = true;
    ScreensManager::Instance()->SetScreen(index, false, false);
}

void MainMenuCanvasScript::QuitGame() {
    engine::Application::Quit();
}

}  // namespace game
