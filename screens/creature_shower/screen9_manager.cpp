/*
 * Drives the washing screen as a chain of routines, each started by SetState. WaitForVideoEnd
 * leads to Sponging, which alternates with Washing until dustIndex has run through mDustLayers;
 * FinishLevel then shows the closing videos and ends the screen. The pointer callbacks work the
 * tool with its sounds and water, while the routines poll the sponge and shower head scripts to
 * learn when a pass is over. mState decides which tool a callback acts on, so a pass has to be
 * tidied up before its state changes.
 */
#include "screens/creature_shower/screen9_manager.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/video/video_player.h"
#include "screens/creature_shower/shower_head_script.h"
#include "screens/creature_shower/sponge_script.h"
#include "shell/screen_helpers.h"
#include "shell/video_wait.h"

namespace game {
namespace {

// Sponging and Washing check for the end of a pass at this interval, so they may notice it up to
// 0.2 seconds late.
constexpr float kPollSeconds = 0.2f;
constexpr float kFlyBackSeconds = 0.2f;
// Must not be shorter than kFlyBackSeconds, so that the tool is back at its start position before
// its animator flag is switched off.
constexpr float kAfterPassSeconds = 0.2f;
constexpr float kDustFadeSeconds = 1;
constexpr float kBathroomAfterVideoSeconds = 2;
constexpr float kBeforeClosingSeconds = 5;
constexpr float kToolEnterSoundDelay = 0.6f;

// Null when the object is missing or has no player; WaitForVideoEnd then treats the video as not
// running.
engine::Ref<engine::VideoPlayer> PlayerOf(const engine::Ref<engine::SceneObject>& video) {
    return engine::Ref<engine::VideoPlayer>(video ? video->GetComponent<engine::VideoPlayer>()
                                                  : nullptr);
}

// When the clip's last shot begins to fade out (its end if it does not).
double FadeOutStart(const engine::VideoPlayer& video) {
    // A 10 second clip whose last shot fades for 1.5 seconds gives 8.5; a clip without shots gives
    // 10.
    const auto& shots = video.clip().cutscene.shots;
    return video.length() - (shots.empty() ? 0.0 : shots.back().fadeOut);
}

}  // namespace

const char* Screen9Manager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::Video:
            return "Video";
        case SCREEN_STATES::Sponging:
            return "Sponging";
        case SCREEN_STATES::Washing:
            return "Washing";
        case SCREEN_STATES::Finished:
            return "Finished";
    }
    return "None";
}

void Screen9Manager::OnCreate() {
    mScreenIndex = 12;
    InitBaseScript();
    StartCommon();
}

void Screen9Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    HideOnGoingAnimation();
    // No music yet: it starts when the opening video is over.
    SetState(SCREEN_STATES::Video);
}

// Presses reach the shower tool through its own entries.
void Screen9Manager::OnUIPress(engine::SceneObject*) {}

// Looked up on each call, and null when the object or its script is missing.
SpongeScript* Screen9Manager::sponge() const {
    return mSponge ? mSponge->GetComponent<SpongeScript>() : nullptr;
}
ShowerHeadScript* Screen9Manager::showerHead() const {
    return mShowerHead ? mShowerHead->GetComponent<ShowerHeadScript>() : nullptr;
}

void Screen9Manager::SetState(SCREEN_STATES state) {
    // Asking for the current state does nothing, so its routine is not started a second time.
    if (state == mState) return;
    LogStateChange(StateName(mState), StateName(state));
    AudioManager* audio = AudioManager::Instance();
    switch (state) {
        case SCREEN_STATES::Video:
            StartRoutine(WaitForVideoEnd());
            break;
        case SCREEN_STATES::Sponging:
            audio->PlaySound2(AudioManager::Sound_nuboShowerScreen_showerToolEnter, false,
                              kToolEnterSoundDelay, 1, 1);
            if (mAnimator) mAnimator->SetBool("Sponge", true);
            StartRoutine(Sponging());
            break;
        case SCREEN_STATES::Washing:
            audio->PlaySound2(AudioManager::Sound_nuboShowerScreen_showerToolEnter, false,
                              kToolEnterSoundDelay, 1, 1);
            if (mAnimator) mAnimator->SetBool("ShowerHead", true);
            StartRoutine(Washing());
            break;
        case SCREEN_STATES::Finished:
            StartRoutine(FinishLevel());
            break;
        case SCREEN_STATES::None:
            break;
    }
    mState = state;
}

// Each call adds three more entries, so a second call would make a press act twice.
// WaitForVideoEnd calls it once, before the first pass.
void Screen9Manager::AddEventTriggers() {
    auto* hooks = mUIShowerTool ? mUIShowerTool->GetComponent<engine::PointerHooks>() : nullptr;
    if (!hooks) {
        engine::Log::Warning("The shower tool has no pointer hooks to add to");
        return;
    }
    engine::Ref<Screen9Manager> self(this);
    hooks->AddEntry(engine::PointerEventKind::Down, [self](const engine::PointerEventData& e) {
        if (self) self->HoldShowerToolCallback(e);
    });
    hooks->AddEntry(engine::PointerEventKind::Up, [self](const engine::PointerEventData& e) {
        if (self) self->ReleaseShowerToolCallback(&e);
    });
    hooks->AddEntry(engine::PointerEventKind::Drag, [self](const engine::PointerEventData& e) {
        if (self) self->DragShowerToolCallback(e);
    });
}

void Screen9Manager::DragShowerToolCallback(const engine::PointerEventData& event) {
    // A finger still down from the last pass does not drive the next tool:
    // a tool moves only once it has been grabbed.
    if (!mToolHeld) return;
    engine::Vec3 p = event.worldPosition;
    // The finger moves two objects: the tool of the pass, kept at z 0, and the interface element
    // that takes the presses.
    if (mState == SCREEN_STATES::Washing && mShowerHead) mShowerHead->SetPosition({p.x, p.y, 0});
    if (mState == SCREEN_STATES::Sponging && mSponge) mSponge->SetPosition({p.x, p.y, 0});
    if (mUIShowerTool) mUIShowerTool->SetPosition(p);
}

void Screen9Manager::HoldShowerToolCallback(const engine::PointerEventData&) {
    // Only a press during a pass grabs the tool. In the other states this stays false and a drag
    // moves nothing.
    mToolHeld = mState == SCREEN_STATES::Washing || mState == SCREEN_STATES::Sponging;
    // A release trigger still waiting in the animator could otherwise cut into the new grab.
    if (mAnimator) mAnimator->ResetTrigger("ShowerToolReleased");
    AudioManager* audio = AudioManager::Instance();
    if (mState == SCREEN_STATES::Washing) {
        audio->PlaySound2(AudioManager::Sound_nuboShowerScreen_water, true, 0, 1, 1);
        if (mWater) mWater->Play();
    } else if (mState == SCREEN_STATES::Sponging) {
        audio->PlaySound(AudioManager::Sound_nuboShowerScreen_spongeGrab);
        if (mAnimator) mAnimator->SetTrigger("SpongeClicked");
    }
}

// Serves both a lifted finger and the end of a pass. Clearing mToolHeld makes a finger that is
// still down lose the tool until its next press. Sponging and Washing call this while mState still
// names their pass, because the state picks which tool flies back and whether the water stops.
void Screen9Manager::ReleaseShowerToolCallback(const engine::PointerEventData*) {
    mToolHeld = false;
    if (mAnimator) mAnimator->ResetTrigger("ShowerToolReleased");
    if (mUIShowerTool) engine::tween::Move(*mUIShowerTool, mShowerToolsStartPos, kFlyBackSeconds);
    if (mAnimator) mAnimator->SetTrigger("ShowerToolReleased");
    AudioManager* audio = AudioManager::Instance();
    if (mState == SCREEN_STATES::Washing) {
        audio->StopSound2();
        if (mShowerHead) engine::tween::Move(*mShowerHead, mShowerToolsStartPos, kFlyBackSeconds);
        // Drops already out fall on; the jet and its children stop at once.
        if (mWater) mWater->Stop();
    } else if (mState == SCREEN_STATES::Sponging) {
        audio->PlaySound(AudioManager::Sound_nuboShowerScreen_spongeRelease);
        if (mSponge) engine::tween::Move(*mSponge, mShowerToolsStartPos, kFlyBackSeconds);
    }
}

void Screen9Manager::ToolEnteredScreen() {
    // Each pass hides the interface element when it ends, so it has to be shown again for the next
    // tool.
    SetActive(mUIShowerTool, true);
}

engine::Routine Screen9Manager::WaitForVideoEnd() {
    // Nubo waits in the bathroom under the clip's last fade, so that it is
    // him the fade uncovers; the sponge comes later.
    engine::Ref<engine::VideoPlayer> video = PlayerOf(mVideo1);
    // A paused clip counts as running, so a pause does not end the opening early.
    auto running = [&] { return video && (video->isPlaying() || video->isPaused()); };
    while (running() && video->time() < FadeOutStart(*video))
        co_await engine::EndOfFrame();
    SetActive(mBackground, true);
    // Waits out the rest of the clip: at 8.5 of 10 seconds that is 1.5. With no running clip there
    // is no wait.
    if (running()) co_await engine::Seconds(static_cast<float>(video->length() - video->time()));
    SetActive(mVideo1, false);
    co_await engine::Seconds(kBathroomAfterVideoSeconds);
    AddEventTriggers();
    SetState(SCREEN_STATES::Sponging);
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, true);
}

engine::Routine Screen9Manager::Sponging() {
    if (mAnimator) mAnimator->ResetTrigger("ShowerToolReleased");
    if (SpongeScript* tool = sponge()) tool->StartSponge();
    // Without a sponge script this waits for good. When the loop ends, sponge() has just returned
    // a script and nothing has been awaited since, so the next line uses it without a test.
    while (!(sponge() && sponge()->FinishedSponge()))
        co_await engine::Seconds(kPollSeconds);
    sponge()->Restart();
    SetActive(mUIShowerTool, false);
    ReleaseShowerToolCallback();
    co_await engine::Seconds(kAfterPassSeconds);
    if (mAnimator) mAnimator->SetBool("Sponge", false);
    co_await engine::Seconds(kAfterPassSeconds);
    // The ear dust is not in mDustLayers and goes together with the first layer.
    if (dustIndex == 0) {
        if (mRightEarDust) engine::tween::Fade(*mRightEarDust, 0, kDustFadeSeconds);
        if (mLeftEarDust) engine::tween::Fade(*mLeftEarDust, 0, kDustFadeSeconds);
    }
    // An empty slot fades nothing but still counts as a layer.
    if (dustIndex < static_cast<int>(mDustLayers.size()) && mDustLayers[dustIndex])
        engine::tween::Fade(*mDustLayers[dustIndex], 0, kDustFadeSeconds);
    // Counted up before the rinse, because Washing reads it to choose the next state.
    dustIndex += 1;
    SetState(SCREEN_STATES::Washing);
}

engine::Routine Screen9Manager::Washing() {
    if (mAnimator) mAnimator->ResetTrigger("ShowerToolReleased");
    if (ShowerHeadScript* tool = showerHead()) tool->StartShower();
    // The shower head reports the end once its foam parents have no children; pieces already
    // falling are not waited for.
    while (!(showerHead() && showerHead()->FinishedShowering()))
        co_await engine::Seconds(kPollSeconds);
    // Clears the finished flag, which would otherwise end the next rinse at its first check.
    showerHead()->Restart();
    SetActive(mUIShowerTool, false);
    ReleaseShowerToolCallback();
    co_await engine::Seconds(kAfterPassSeconds);
    if (mAnimator) mAnimator->SetBool("ShowerHead", false);
    co_await engine::Seconds(kAfterPassSeconds);
    // With three layers the index is 1, 2 and 3 after the sponge passes, so the first two rinses
    // lead back to Sponging and the third to Finished. An empty list still gives one sponge pass
    // and one rinse.
    SetState(dustIndex < static_cast<int>(mDustLayers.size()) ? SCREEN_STATES::Sponging
                                                              : SCREEN_STATES::Finished);
}

engine::Routine Screen9Manager::FinishLevel() {
    co_await engine::Seconds(kBeforeClosingSeconds);
    AudioManager::Instance()->StopBackgroundMusic();
    SetActive(mBackground, false);
    SetActive(mVideo2, true);
    // The clips run one after the other, and the finished event must stay behind both waits or the
    // screen would end under a playing video.
    co_await WaitForVideoInGameTime(*this, PlayerOf(mVideo2));
    SetActive(mVideo2, false);
    SetActive(mVideo3, true);
    co_await WaitForVideoInGameTime(*this, PlayerOf(mVideo3));
    SetActive(mVideo3, false);
    SendScreenFinishedEvent(true, -1, false);
}

}  // namespace game
