/*
 * Starts the walk and its sounds, then leaves the timing to the animation. OnStartScreen shows the
 * yawning face and enters Walking, which plays the clip; the clip's callbacks hide the face and
 * report the end of the screen.
 */
#include "screens/waking_walking/screen5_manager.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

const char* NameOf(Screen5Manager::SCREEN_STATES state) {
    switch (state) {
        case Screen5Manager::SCREEN_STATES::None:
            return "None";
        case Screen5Manager::SCREEN_STATES::Walking:
            return "Walking";
    }
    return "?";
}

}  // namespace

void Screen5Manager::OnCreate() {
    mScreenIndex = 4;
    InitBaseScript();
    StartCommon();
}

void Screen5Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    if (mVevoYawnFace) mVevoYawnFace->SetEnabled(true);
    SetState(SCREEN_STATES::Walking);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound(AudioManager::Sound_breakfastScreen_vevoWalkToFridge);
}

void Screen5Manager::SetState(SCREEN_STATES state) {
    // Keeps a repeated request from playing the walk again; the first one passes because mState
    // begins as None.
    if (state == mState) return;
    LogStateChange(NameOf(mState), NameOf(state));
    if (state == SCREEN_STATES::Walking && mAnimator) mAnimator->Play(WALKING_ANIMATION);
    mState = state;
}

void Screen5Manager::OnDataFaceMouthClose() {
    if (mVevoYawnFace) mVevoYawnFace->SetEnabled(false);
}

// No timer is kept here: the screen lasts until the animation makes this call.
void Screen5Manager::OnWalkingAnimationFinished() {
    SendScreenFinishedEvent(true, -1, true);
}

}  // namespace game
