/*
 * Runs the shift as a loop of two presses under a fixed timer. Pressing the letters starts the
 * pickup animation and hides them; the animation then calls OnWaitForStamp, which brings up the
 * stamp button, and pressing that returns to the first state. The scene's animations also call the
 * pile methods, which pass the front sprite to the hand, give the front item a new one and move it
 * to the back. The boss and the clock run in routines of their own, and the timer ends the screen
 * whatever the state.
 */
#include "screens/post_office/screen7_manager.h"

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

// An empty list gives no name, which plays nothing.
const std::string& PickOne(const std::vector<std::string>& list) {
    // Static, because the returned reference must outlive the call.
    static const std::string kNone;
    if (list.empty()) return kNone;
    // Relies on the integer Range leaving out its upper bound: three entries must give 0 to 2.
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Turns a clock hand clockwise by `degrees` over `seconds`, the whole way round.
void TurnHand(const engine::Ref<engine::SceneObject>& hand, float degrees, float seconds) {
    if (!hand) return;
    // The target is relative to the present angle, so a hand may start anywhere on the dial.
    engine::tween::Rotate(*hand, hand->eulerAngles() + engine::Vec3{0, 0, -degrees}, seconds,
                          engine::RotateMode::FullAngle)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

Screen7Manager::Screen7Manager()
    : bossSounds{AudioManager::Sound_workScreen_boss1, AudioManager::Sound_workScreen_boss2,
                 AudioManager::Sound_workScreen_boss3},
      grabSounds{AudioManager::Sound_workScreen_grab1, AudioManager::Sound_workScreen_grab2,
                 AudioManager::Sound_workScreen_grab3},
      stampSounds{AudioManager::Sound_workScreen_stamp1, AudioManager::Sound_workScreen_stamp2} {}

void Screen7Manager::OnCreate() {
    mScreenIndex = 9;
    InitBaseScript();
    StartCommon();
}

void Screen7Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    HideOnGoingAnimation();
    StartRoutine(BossEnterCo());
    StartRoutine(LevelEndTimer());
    SetState(SCREEN_STATES::TakePaper);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound3(AudioManager::Sound_workScreen_clock, true, 0, 1);
}

// No state is consulted: only the elements on show can be pressed.
void Screen7Manager::OnUIPress(engine::SceneObject* UIObject) {
    if (!UIObject) return;
    AudioManager* audio = AudioManager::Instance();
    if (mUILettersImage == UIObject) {
        if (mAnimator) {
            // Clears the opposite trigger in case it is still waiting, so that it cannot fire
            // after this one.
            mAnimator->ResetTrigger("StampMail");
            mAnimator->SetTrigger("PickupMail");
        }
        audio->PlaySound2(PickOne(grabSounds), false, 0.1f, 1, 1);
        // This hides the letters, and the stamp button comes only with OnWaitForStamp, so neither
        // can be pressed in between.
        SetState(SCREEN_STATES::PutPaper);
    } else if (mUIStampButtonImage == UIObject) {
        if (mAnimator) {
            mAnimator->ResetTrigger("PickupMail");
            mAnimator->SetTrigger("StampMail");
        }
        audio->PlaySound2(PickOne(stampSounds), false, 0, 1, 1);
        SetState(SCREEN_STATES::TakePaper);
    }
}

engine::Routine Screen7Manager::LevelEndTimer() {
    const float hours = static_cast<float>(mNumOfHours);
    // With 8 hours in 45 seconds the minute hand turns 2880 degrees and the hour hand 240, about
    // 5.6 seconds for each hour on the clock.
    TurnHand(mMinutes, 360 * hours, mLevelDuration);
    TurnHand(mHours, 30 * hours, mLevelDuration);
    co_await engine::Seconds(mLevelDuration);
    SendScreenFinishedEvent(true, -1, false);
}

// Brings the boss in once; another visit needs a new call through StartBossEnterCoroutine.
engine::Routine Screen7Manager::BossEnterCo() {
    co_await engine::Seconds(engine::Random::Range(mBossMinEnterTime, mBossMaxEnterTime));
    if (mAnimator) mAnimator->SetTrigger("BossEnter");
}

void Screen7Manager::StartBossEnterCoroutine() {
    StartRoutine(BossEnterCo());
}

void Screen7Manager::PlayBossSound() {
    AudioManager::Instance()->PlaySound(PickOne(bossSounds));
}

void Screen7Manager::OnWaitForStamp() {
    SetActive(mUIBigStamp, true);
    SetActive(mUIStampButtonImage, true);
    SetActive(mUIInstructionArrow, false);
}

void Screen7Manager::PushMailUp() {
    if (mAnimator) mAnimator->SetTrigger("PushMailUp");
    if (mMailPile.empty() || !mMailPile[0]) return;
    // The hand takes the front sprite before ReplaceMail changes it; the other way round it would
    // show the new parcel.
    if (mMailInHand) mMailInHand->SetSprite(mMailPile[0]->sprite());
    mMailPile[0]->SetSprite(engine::Sprite{""});
}

// Belongs before RearrangeMailPile: after that, item 0 already holds the next mail, and this would
// overwrite it.
void Screen7Manager::ReplaceMail() {
    if (mMailPile.empty() || !mMailPile[0] || mParcelSprites.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(mParcelSprites.size()));
    mMailPile[0]->SetSprite(mParcelSprites[static_cast<std::size_t>(pick)]);
}

// The pile's sprites and places move one item on; each renderer keeps its own
// sorting order, so the new mail slips in at the bottom of the pile.
void Screen7Manager::RearrangeMailPile() {
    if (mMailPile.empty()) return;
    for (const auto& item : mMailPile)
        if (!item) return;  // a broken pile is left alone
    engine::SpriteRenderer& first = *mMailPile.front();
    // Saved first, because the loop's first step overwrites the front item. Sprites A, B, C end as
    // B, C, A.
    const engine::Sprite firstSprite = first.sprite();
    const engine::Vec3 firstPosition = first.sceneObject().localPosition();
    // Going forward, each item is read before it is overwritten. A pile of one skips the loop and
    // gets its own values back.
    for (std::size_t k = 0; k + 1 < mMailPile.size(); ++k) {
        engine::SpriteRenderer& next = *mMailPile[k + 1];
        mMailPile[k]->SetSprite(next.sprite());
        mMailPile[k]->sceneObject().SetLocalPosition(next.sceneObject().localPosition());
    }
    engine::SpriteRenderer& last = *mMailPile.back();
    last.SetSprite(firstSprite);
    last.sceneObject().SetLocalPosition(firstPosition);
}

const char* Screen7Manager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::TakePaper:
            return "TakePaper";
        case SCREEN_STATES::PutPaper:
            return "PutPaper";
    }
    return "None";
}

void Screen7Manager::SetState(SCREEN_STATES newScreenState) {
    // Asking for the present state again does nothing, not even show or hide its elements.
    if (newScreenState == mState) return;
    LogStateChange(StateName(mState), StateName(newScreenState));
    switch (newScreenState) {
        case SCREEN_STATES::PutPaper:
            SetActive(mUILettersImage, false);
            break;
        case SCREEN_STATES::TakePaper:
            SetActive(mUIStampButtonImage, false);
            SetActive(mUIBigStamp, false);
            // The arrow stays on through the pickup until OnWaitForStamp hides it.
            SetActive(mUIInstructionArrow, true);
            SetActive(mUILettersImage, true);
            break;
        case SCREEN_STATES::None:
            break;
    }
    mState = newScreenState;
}

}  // namespace game
