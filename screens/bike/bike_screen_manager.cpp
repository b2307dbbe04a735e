/*
 * Runs the bicycle ride as routines that share the speed, the distance covered and a few flags.
 * SetState starts the routine of a state: CyclingCO updates the ride once a frame until 150 units
 * before the end, then hands over to CrashingCO, which shapes the finish by changing the
 * acceleration rate. Pointer and Space input meet in SpeedUpCallback and StopCallBack, which stop
 * and start BrakingCO. The brakingCO handle tells them whether the brake is on, so code that stops
 * that routine must also clear the handle.
 */
#include "screens/bike/bike_screen_manager.h"

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/pointer_hooks.h"
#include "shell/screen_helpers.h"

namespace game {

void BikeScreenManager::OnCreate() {
    mScreenIndex = 8;
    InitBaseScript();
    StartCommon();
}

void BikeScreenManager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    HideOnGoingAnimation();
    AddEventTriggers();
    SetState(SCREEN_STATES::Cycling);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound2(AudioManager::Sound_bikeScreen_amb, true, 0, 1, 1);
}

void BikeScreenManager::OnUIPress(engine::SceneObject*) {}

void BikeScreenManager::AddEventTriggers() {
    if (!mUISpeedUpImage) return;
    // The hook set that HandleMarksOnUI gave the control is the last one on it.
    auto sets = mUISpeedUpImage->GetComponents<engine::PointerHooks>();
    engine::PointerHooks& hooks =
        sets.empty() ? mUISpeedUpImage->AddComponent<engine::PointerHooks>() : *sets.back();
    hooks.AddEntry(engine::PointerEventKind::Down,
                   [this](const engine::PointerEventData& event) { SpeedUpCallback(event); });
    hooks.AddEntry(engine::PointerEventKind::Up,
                   [this](const engine::PointerEventData& event) { StopCallBack(event); });
}

void BikeScreenManager::OnUpdate() {
    if (crashing) return;
    const engine::Input& input = world().input();
    engine::PointerEventData none;
    // Both callbacks ignore their event, so an empty one does for the key.
    if (input.GetKeyDown(engine::Key::Space)) SpeedUpCallback(none);
    if (input.GetKeyUp(engine::Key::Space)) StopCallBack(none);
}

void BikeScreenManager::SpeedUpCallback(const engine::PointerEventData&) {
    // The control is gone in the final sequence; a press still held then is
    // ignored, and so is any press while she tumbles after a crash.
    if (bypass || crashing || tumbling) return;
    AudioManager::Instance()->PlaySound3(AudioManager::Sound_bikeScreen_pedaling, true, 0, 1);
    // BrakingCO does not end by itself, so a press has to stop it. Clearing the handle lets the
    // next StopCallBack start it anew.
    if (brakingCO) StopRoutine(brakingCO);
    brakingCO.reset();
    braking = false;
}

void BikeScreenManager::StopCallBack(const engine::PointerEventData&) {
    if (crashing) return;
    // A second release while the brake is on changes nothing. A restart would take the already
    // lowered speed as its base and stretch the stop.
    if (!brakingCO) brakingCO = StartRoutine(BrakingCO());
}

void BikeScreenManager::ObstaclePassed() {
    // An obstacle counts once per warning: the flag is cleared next, so a repeated call returns
    // here. Without an animator the flag reads false and nothing is counted.
    if (!Flag("warning")) return;
    SetFlag("warning", false);
    ++obstacleIndex;
    if (obstacleIndex < static_cast<int>(mObstacles.size()))
        nextObstacleDistance = ObstacleDistance(obstacleIndex);
}

void BikeScreenManager::ObstacleByPassed() {
    tumbling = false;
    bypass = false;
    braking = false;
    cyclingFast = false;
    distanceCovered = 0;
    speed = 0;
    nextObstacleDistance = 0;
    obstacleIndex = 0;
    // The retry starts clean: its first obstacle warns again, and she sits up.
    SetFlag("warning", false);
    SetFlag("fast", false);
    Trigger("reset");
    // CyclingCO starts its own BrakingCO and overwrites the handle, so an old brake must be
    // stopped first or two would lower the speed. The ride is restarted directly because SetState
    // returns early when the state is already Cycling.
    if (brakingCO) StopRoutine(brakingCO);
    brakingCO.reset();
    if (cyclingCO) StopRoutine(cyclingCO);
    cyclingCO = StartRoutine(CyclingCO());
}

const char* BikeScreenManager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::Cycling:
            return "Cycling";
        case SCREEN_STATES::Crashing:
            return "Crashing";
    }
    return "?";
}

void BikeScreenManager::SetState(SCREEN_STATES newState) {
    if (newState == mState) return;
    LogStateChange(StateName(mState), StateName(newState));
    if (newState == SCREEN_STATES::Cycling) {
        cyclingCO = StartRoutine(CyclingCO());
    } else if (newState == SCREEN_STATES::Crashing) {
        // Set before the routine starts, so that OnUpdate and both callbacks already refuse input.
        crashing = true;
        StartRoutine(CrashingCO());
    }
    mState = newState;
}

engine::Routine BikeScreenManager::BrakingCO() {
    braking = true;
    AudioManager* audio = AudioManager::Instance();
    audio->StopSound3();
    // The rate is fixed from the speed at the start, so the loop by itself needs about one second
    // from any speed, or half that in a bypass: from 8 it takes off 8 a second, or 16. Outside a
    // bypass, with mMaxSpeed at 10, a speed of 8 is above the limit of 7.5 and also sets off the
    // brake sound and trigger.
    float cruisingSpeed = speed;
    if (bypass) {
        audio->PlaySound3(AudioManager::Sound_bikeScreen_end, false, 0, 1);
        cruisingSpeed *= 2;
    } else if (speed > 0.75f * mMaxSpeed) {
        audio->PlaySound3(AudioManager::Sound_bikeScreen_brake, false, 0, 1);
        Trigger("brake");
        if (mAnimator) mAnimator->ResetTrigger("fast");
    }
    while (speed > 0) {
        co_await engine::EndOfFrame();
        speed -= cruisingSpeed * deltaTime();
    }
    // The last step can go below zero, so the speed is set to exactly 0. Clearing bypass lets
    // SpeedUpCallback take presses again.
    speed = 0;
    bypass = false;
    // Held until a press stops it: the bike stands.
    while (true)
        co_await engine::EndOfFrame();
}

engine::Routine BikeScreenManager::CyclingCO() {
    SetActive(mUISpeedUpImage, true);
    brakingCO = StartRoutine(BrakingCO());  // the ride begins at a standstill
    nextObstacleDistance = ObstacleDistance(obstacleIndex);
    if (mWarningSign && obstacleIndex < static_cast<int>(mWarningSigns.size()))
        mWarningSign->SetSprite(mWarningSigns[static_cast<std::size_t>(obstacleIndex)]);
    if (mCat) {
        engine::Vec3 at = mCat->localPosition();
        // A quarter of 715 puts the cat at x 178.75; its height is kept.
        mCat->SetLocalPosition({BACKGROUND_LENGTH / 4, at.y, 0});
    }
    // With the default distance of 500 the player's part ends at 350.
    while (distanceCovered < mTotalDistance - 150) {
        UpdateSpeed();
        UpdateBike();
        UpdateObstacles();
        UpdateCityBackground();
        UpdateCats();
        UpdateUI();
        co_await engine::EndOfFrame();
    }
    braking = false;
    // A brake left running would go on lowering the speed in the final sequence, where the
    // callbacks return early.
    if (brakingCO) StopRoutine(brakingCO);
    brakingCO.reset();
    SetState(SCREEN_STATES::Crashing);
}

engine::Routine BikeScreenManager::CrashingCO() {
    SetActive(mUISpeedUpImage, false);
    SetActive(mSpeedUpIcon, false);
    AudioManager* audio = AudioManager::Instance();
    audio->PlaySound3(AudioManager::Sound_bikeScreen_pedaling, true, 0, 1);
    mAccelerationRate = 50;
    while (distanceCovered < mTotalDistance - 40) {
        co_await engine::EndOfFrame();
        engine::Log::Info("running");
        UpdateSpeed();
        UpdateBike();
        UpdateCityBackground();
        UpdateUI();
    }
    mAccelerationRate = -30;
    audio->StopSound3();
    audio->PlaySound(AudioManager::Sound_bikeScreen_end);
    Trigger("crash");
    world().input().Rumble(0.9f, 0.5f);  // a pad in the hands feels the fall
    // The bike may come to a stop before the full distance, so the loop also ends at speed 0;
    // otherwise the finished event would not be sent.
    while (distanceCovered < mTotalDistance && speed > 0) {
        co_await engine::EndOfFrame();
        UpdateSpeed();
        UpdateCityBackground();
        UpdateUI();
    }
    co_await engine::Seconds(2);
    SendScreenFinishedEvent(true, -1, false);
}

bool BikeScreenManager::Flag(const char* name) const {
    return mAnimator && mAnimator->GetBool(name);
}
void BikeScreenManager::SetFlag(const char* name, bool value) {
    if (mAnimator) mAnimator->SetBool(name, value);
}
void BikeScreenManager::Trigger(const char* name) {
    if (mAnimator) mAnimator->SetTrigger(name);
}

}  // namespace game
