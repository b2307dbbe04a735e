/*
 * Lets the walking animation drive the screen: OnStartScreen shows the yawning face and enters
 * Walking, which plays the clip. Callbacks from that clip then hide the face and start the closing
 * video, and the screen is reported finished after the video wait.
 */
#include "screens/waking_walking/screen3_manager.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/video/video_player.h"
#include "shell/screen_helpers.h"
#include "shell/video_wait.h"

namespace game {
namespace {

const char* NameOf(Screen3Manager::SCREEN_STATES state) {
    switch (state) {
        case Screen3Manager::SCREEN_STATES::None:
            return "None";
        case Screen3Manager::SCREEN_STATES::Walking:
            return "Walking";
    }
    return "?";
}

}  // namespace

void Screen3Manager::OnCreate() {
    mScreenIndex = 6;
    InitBaseScript();
    StartCommon();
}

void Screen3Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    if (mVevoYawnFace) mVevoYawnFace->SetEnabled(true);
    AudioManager::Instance()->PlaySound(AudioManager::Sound_breakfastScreen_vevoWalkFromFridge);
    SetState(SCREEN_STATES::Walking);
}

void Screen3Manager::SetState(SCREEN_STATES state) {
    // A repeated request for Walking stops here, so the walk is not started again from SetState.
    if (state == mState) return;
    LogStateChange(NameOf(mState), NameOf(state));
    if (state == SCREEN_STATES::Walking && mAnimator) mAnimator->Play(WALKING_ANIMATION);
    mState = state;
}

void Screen3Manager::OnDataFaceMouthClose() {
    if (mVevoYawnFace) mVevoYawnFace->SetEnabled(false);
}

// The video counts game time only: while the game is paused it is held and
// its time stands still; the screen ends on the first frame its length is reached.
engine::Routine Screen3Manager::OnWalkingAnimationFinished() {
    // Stays empty when there is no video object or it has no player; the wait below is handed the
    // empty reference in that case.
    engine::Ref<engine::VideoPlayer> player;
    if (mVideo) {
        mVideo->SetActive(true);
        player = mVideo->GetComponent<engine::VideoPlayer>();
    }
    // The end is reported only after this wait returns, so the next screen is not requested while
    // the video is still being waited for.
    co_await WaitForVideoInGameTime(*this, player);
    SendScreenFinishedEvent(true, -1, false);
}

}  // namespace game
