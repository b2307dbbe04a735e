/*
 * Drives a phone scene as a state machine fed from three sides: presses, animation events and
 * timed routines. SetState does the entry work of a state, while OnUIPress checks the state to
 * decide whether a press counts. A swipe takes two steps: the press loads the pictures and starts
 * the clips, and a later animation event raises mTinderPicIndex and picks the next state. The
 * blinking and mad-effect routines loop until they are stopped through their handles.
 */
#include "screens/bedroom/screen1_manager.h"

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

// The card of the ex is the fifth; the eighth swipe ends the app.
constexpr int kBeforeEx = 3;
constexpr int kEx = 4;
// Finishing the swipe of card 7 leaves card 8 showing, the last of the nine, so i + 1 in the click
// helper stays inside both arrays.
constexpr int kLastSwipe = 7;

template <class T>
void Enable(const engine::Ref<T>& component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

const char* Screen1Manager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::OpeningAnimation:
            return "OpeningAnimation";
        case SCREEN_STATES::WaitingToUseApp:
            return "WaitingToUseApp";
        case SCREEN_STATES::WaitingForAppSlide:
            return "WaitingForAppSlide";
        case SCREEN_STATES::ExDelay:
            return "ExDelay";
        case SCREEN_STATES::SlidingApp:
            return "SlidingApp";
        case SCREEN_STATES::FallingAsleep:
            return "FallingAsleep";
    }
    return "None";
}

// Each name belongs to the sprite of the same index in mAppCandidatesSprites. A new order must
// keep the ex at index 4, where kEx expects that card.
Screen1Manager::Screen1Manager()
    : mAppCandidatesNames{"James, 23", "Belle, 29", "Bruce, 18",    "Mckey, 32",      "Your EX, 30",
                          "Steph, 33", "Creep, 50", "Sunshine, 27", "Russian Bot, 24"} {}

void Screen1Manager::OnCreate() {
    mScreenIndex = 1;
    InitBaseScript();
    StartCommon();
}

void Screen1Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    Enable(mVevoMadEffect, false);
    Enable(mBigPhoneUpperText, false);
    if (mBigPhoneLowerImage) mBigPhoneLowerImage->SetSprite(mAppCandidatesSprites[0]);
    if (mSmallPhoneLowerImage) mSmallPhoneLowerImage->SetSprite(mAppCandidatesSprites[0]);
    if (mBigPhoneLowerText) mBigPhoneLowerText->SetText(mAppCandidatesNames[0]);
    SetState(SCREEN_STATES::OpeningAnimation);
    StartBlinking();
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound2(AudioManager::Sound_phoneScreen_amb, true, 0, 1, 1);
}

// Asking for the current state again does nothing, so entry work is not repeated. mState changes
// last, which lets the log name the old state. SlidingApp and ExDelay have no entry work: the
// swipe buttons stay active, and OnUIPress ignores them by the state.
void Screen1Manager::SetState(SCREEN_STATES state) {
    if (state == mState) return;
    LogStateChange(StateName(mState), StateName(state));
    switch (state) {
        case SCREEN_STATES::OpeningAnimation:
            if (mTimeScreen) mTimeScreen->sceneObject().SetActive(true);
            StartRoutine(OpeningAnimation());
            break;
        case SCREEN_STATES::WaitingToUseApp:
            SetActive(mUIInstruction, true);
            if (mAnimator) mAnimator->SetBool("instruction", true);
            SetActive(mUISmallPhoneImage, true);
            break;
        case SCREEN_STATES::WaitingForAppSlide:
            SetActive(mUIApproveButtonImage, true);
            SetActive(mUIDeclineButtonImage, true);
            break;
        case SCREEN_STATES::FallingAsleep:
            SetActive(mUIApproveButtonImage, false);
            SetActive(mUIDeclineButtonImage, false);
            break;
        default:
            break;
    }
    mState = state;
}

void Screen1Manager::OnUIPress(engine::SceneObject* UIObject) {
    if (!UIObject) return;
    AudioManager* audio = AudioManager::Instance();
    if (mUISmallPhoneImage == UIObject) {
        if (mState != SCREEN_STATES::WaitingToUseApp) return;
        audio->PlaySound(AudioManager::Sound_phoneScreen_clickPhone);
        if (mAnimator) {
            mAnimator->SetBool("instruction", false);
            mAnimator->Play("TinderScreen_phoneEnter");
        }
    } else if (mUIApproveButtonImage == UIObject) {
        if (mState != SCREEN_STATES::WaitingForAppSlide) return;
        audio->PlaySound(AudioManager::Sound_phoneScreen_swipeRight);
        OnUITinderAppClickHelper("Right");
    } else if (mUIDeclineButtonImage == UIObject) {
        if (mState != SCREEN_STATES::WaitingForAppSlide) return;
        audio->PlaySound(AudioManager::Sound_phoneScreen_swipeLeft);
        OnUITinderAppClickHelper("Left");
    }
}

// The upper layer takes the card that leaves and the lower one the card beneath it. On the first
// swipe i is 0, so "James, 23" moves off above while "Belle, 29" already stands below.
// mTinderPicIndex keeps its old value until OnPhonePicSwipeAnimationFinished, which hides the
// upper layer.
void Screen1Manager::OnUITinderAppClickHelper(const std::string& direction) {
    const int i = mTinderPicIndex;
    SetState(SCREEN_STATES::SlidingApp);
    if (mAnimator) mAnimator->Play("TinderScreen_slide" + direction, 0);
    Enable(mBigPhoneUpperImage, true);
    if (mBigPhoneLowerImage) mBigPhoneLowerImage->SetSprite(mAppCandidatesSprites[i + 1]);
    if (mBigPhoneUpperImage) mBigPhoneUpperImage->SetSprite(mAppCandidatesSprites[i]);
    if (mBigPhoneLowerText) mBigPhoneLowerText->SetText(mAppCandidatesNames[i + 1]);
    if (mBigPhoneUpperText) mBigPhoneUpperText->SetText(mAppCandidatesNames[i]);
    Enable(mBigPhoneUpperText, true);
    if (mAnimator) mAnimator->Play("TinderScreen_BigPhoneSwipe" + direction, 1);
    if (mSmallPhoneLowerImage) mSmallPhoneLowerImage->SetSprite(mAppCandidatesSprites[i + 1]);
    if (mSmallPhoneUpperImage) mSmallPhoneUpperImage->SetSprite(mAppCandidatesSprites[i]);
}

void Screen1Manager::OnTinderPhoneEnterAnimationFinished() {
    SetState(SCREEN_STATES::WaitingForAppSlide);
}

void Screen1Manager::OnPhonePicSwipeAnimationFinished() {
    Enable(mBigPhoneUpperImage, false);
    // The click helper does not enable this renderer again, so its picture is emptied instead and
    // the next swipe fills it.
    if (mSmallPhoneUpperImage) mSmallPhoneUpperImage->SetSprite({});
    Enable(mBigPhoneUpperText, false);
    // The switch works on the card just swiped, not on the one now showing: old is 3 when the ex
    // at index 4 comes into view.
    const int old = mTinderPicIndex;
    mTinderPicIndex = old + 1;
    switch (old) {
        case kBeforeEx:
            // A blink ends with the Regular face, which would wipe out the Mad one, so the loop
            // stops first.
            StopRoutine(mVevoBlinkingCO);
            ShowVevoFace(VevoFaceEnum::Mad);
            mVevoMadEffectCO = StartRoutine(VevoMadEffect());
            AudioManager::Instance()->PlaySound(AudioManager::Sound_phoneScreen_seeEx);
            SetState(SCREEN_STATES::ExDelay);
            break;
        case kEx:
            ShowVevoFace(VevoFaceEnum::Regular);
            StopRoutine(mVevoMadEffectCO);
            Enable(mVevoMadEffect, false);
            SetState(SCREEN_STATES::WaitingForAppSlide);
            StartBlinking();
            break;
        case kLastSwipe:
            StopRoutine(mVevoBlinkingCO);
            SetState(SCREEN_STATES::FallingAsleep);
            AudioManager::Instance()->PlaySound3(AudioManager::Sound_phoneScreen_phoneExit, false,
                                                 1, 1);
            if (mAnimator) mAnimator->Play("TinderScreen_fallAsleep", 0);
            break;
        default:
            SetState(SCREEN_STATES::WaitingForAppSlide);
            break;
    }
}

void Screen1Manager::OnPhoneFall() {
    AudioManager::Instance()->PlaySound(AudioManager::Sound_phoneScreen_phoneFall);
}

void Screen1Manager::OnSwitchVevoFaceToSleep() {
    ShowVevoFace(VevoFaceEnum::Sleeping);
}

void Screen1Manager::OnScreenTransition() {
    // A "(Transition)" clip: it goes on sounding into the dream.
    AudioManager::Instance()->PlaySound(AudioManager::Sound_phoneScreen_transitionToSpace);
}

void Screen1Manager::OnVevoFallASleepAnimationFinished() {
    if (mAnimator) mAnimator->SetTrigger("Dream");
    StartRoutine(FinishLevelDelay());
}

void Screen1Manager::ShowVevoFace(VevoFaceEnum face) {
    // The enum value is the index, so the four sprites must stand in the order Regular, Blink,
    // Mad, Sleeping.
    if (mVevoFace) mVevoFace->SetSprite(mVevoFaceSprits[static_cast<std::size_t>(face)]);
}

// The handle is overwritten, so a running loop has to be stopped before this call; otherwise it
// would go on with no handle left to stop it.
void Screen1Manager::StartBlinking() {
    mVevoBlinkingCO = StartRoutine(VevoBlinking());
}

// The time display holds for two seconds and fades for two more. The second wait matches the
// length of the fades, so the destruction comes once they have run out. Without a display the four
// seconds pass all the same.
engine::Routine Screen1Manager::OpeningAnimation() {
    co_await engine::Seconds(2);
    engine::Ref<engine::SpriteRenderer> timeScreen = mTimeScreen;
    if (timeScreen) {
        engine::tween::Fade(*timeScreen, 0, 2);
        for (engine::SceneObject* child : timeScreen->sceneObject().children())
            if (auto* renderer = child->GetComponent<engine::SpriteRenderer>())
                engine::tween::Fade(*renderer, 0, 2);
    }
    co_await engine::Seconds(2);
    if (timeScreen) world().Destroy(timeScreen.get());
    SetState(SCREEN_STATES::WaitingToUseApp);
}

engine::Routine Screen1Manager::VevoBlinking() {
    while (true) {
        // The index is read anew on each round: up to card index 5 the pauses last 2 to 4 seconds,
        // from 6 on 1 to 2.
        float wait = mTinderPicIndex <= 5 ? engine::Random::Range(2.0f, 4.0f)
                                          : engine::Random::Range(1.0f, 2.0f);
        co_await engine::Seconds(wait);
        ShowVevoFace(VevoFaceEnum::Blink);
        co_await engine::Seconds(0.1f);
        ShowVevoFace(VevoFaceEnum::Regular);
    }
}

engine::Routine Screen1Manager::VevoMadEffect() {
    std::size_t frame = 0;
    // Seven steps of 0.3 seconds keep the screen in ExDelay for about 2.1 seconds before swiping
    // opens again.
    int countdown = 7;
    Enable(mVevoMadEffect, true);
    while (true) {
        co_await engine::Seconds(0.3f);
        if (mVevoMadEffect && !mVevoMadEffectSprites.empty())
            mVevoMadEffect->SetSprite(mVevoMadEffectSprites[frame]);
        if (!mVevoMadEffectSprites.empty()) frame = (frame + 1) % mVevoMadEffectSprites.size();
        // True once, as the count then goes on below zero; the pictures keep changing until the ex
        // is swiped away and the routine is stopped.
        if (--countdown == 0) {
            engine::Log::Info("waiting");
            SetState(SCREEN_STATES::WaitingForAppSlide);
        }
    }
}

engine::Routine Screen1Manager::FinishLevelDelay() {
    co_await engine::Seconds(2.5f);
    SendScreenFinishedEvent(true, -1, false);
}

}  // namespace game
