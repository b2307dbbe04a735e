/*
 * Runs the shower from the first button press to the finish event, leaving the temperature moves
 * themselves to SetTemperature. The first press enters StartShower and sends Vevo's hand, whose
 * animation calls FaucetTurned; a later press calls it directly when the hand is already at that
 * faucet. FaucetTurned picks a target and starts SetTemperature, which may enter EndShower and so
 * start RelaxInShower. Two guards are shared along the way: mTurnUnderWay lasts from the press
 * until the water comes to rest, mChangeTemperatureCO for the change alone.
 */
#include "screens/shower/screen6_manager.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "data/value_text.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::UIImage>& image, bool active) {
    if (image) image->sceneObject().SetActive(active);
}

// An empty reference matches nothing, not even a null object, so a null UIObject leaves OnUIPress
// as neither button.
bool Is(const engine::Ref<engine::UIImage>& image, const engine::SceneObject* object) {
    return image && &image->sceneObject() == object;
}

void TurnHandle(const engine::Ref<engine::SceneObject>& handle) {
    if (handle) engine::tween::RotateBy(*handle, {0, 0, -180}, 0.5f);
}

}  // namespace

void Screen6Manager::OnCreate() {
    mScreenIndex = 7;
    InitBaseScript();
    StartCommon();
}

void Screen6Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    HideOnGoingAnimation();
    SetActive(mUIColdButtonImage, true);
    SetActive(mUIWarmButtonImage, true);
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, true);
}

void Screen6Manager::OnUIPress(engine::SceneObject* UIObject) {
    bool cold = Is(mUIColdButtonImage, UIObject);
    bool warm = Is(mUIWarmButtonImage, UIObject);
    if (!cold && !warm) return;
    // One faucet per press: the presses between a turn's first press and the
    // end of the change it starts are ignored (the hand may still be on its way).
    if (mTurnUnderWay || mState == SCREEN_STATES::EndShower) return;
    if (mState == SCREEN_STATES::None) {
        // The first press only sends the hand; its animation turns the faucet.
        SetState(SCREEN_STATES::StartShower);
        if (!mAnimator) return;
        mTurnUnderWay = true;
        if (cold) mAnimator->SetBool("ChangingLeftFaucet", false);
        if (warm) mAnimator->SetBool("ChangingLeftFaucet", true);
        mAnimator->SetTrigger("StartedShower");
        return;
    }
    if (mChangeTemperatureCO || !mAnimator) return;
    mTurnUnderWay = true;
    // The animator's bool doubles as the record of the hand's side: true for the warm faucet,
    // false for the cold one. A press on that side turns the faucet at once; a press on the other
    // flips the bool, and the turn waits for the animation's call to FaucetTurned.
    bool handAtWarm = mAnimator->GetBool("ChangingLeftFaucet");
    if (cold) {
        if (!handAtWarm)
            FaucetTurned(-1);
        else
            mAnimator->SetBool("ChangingLeftFaucet", false);  // the hand moves over first
    } else if (warm) {
        if (handAtWarm)
            FaucetTurned(1);
        else
            mAnimator->SetBool("ChangingLeftFaucet", true);
    }
}

void Screen6Manager::FaucetTurned(int faucet) {
    // A hand still on its way when she relaxes turns nothing; nor does a
    // second turn while a change runs.
    if (mState == SCREEN_STATES::EndShower || mChangeTemperatureCO) return;
    AudioManager* audio = AudioManager::Instance();
    if (faucet == -1) {
        audio->PlaySound(AudioManager::Sound_vevoShowerScreen_faucet);
        TurnHandle(mColdFaucet);
        TurnHandle(mColdFaucetSmall);
    } else if (faucet == 1) {
        audio->PlaySound(AudioManager::Sound_vevoShowerScreen_faucet);
        TurnHandle(mWarmFauset);
        TurnHandle(mWarmFausetSmall);
    }
    // The stream starts with the first turn, not with the first press. The flag keeps it from
    // starting again and releases WaterFlow, which idles until then.
    if (!waterStarted) {
        audio->PlaySound2(AudioManager::Sound_vevoShowerScreen_stream, true, 0, 1, 1);
        if (mWater) mWater->sceneObject().SetActive(true);
        waterStarted = true;
    }
    float amount = GetTemperatureChangeAmount();
    float target =
        std::clamp(mCurrentTemparature + amount * static_cast<float>(faucet), 0.0f, 100.0f);
    engine::Log::Info("Setting temp to: " + value_text::FormatDecimal(target));
    mChangeTemperatureCO = StartRoutine(SetTemperature(false, target));
}

void Screen6Manager::TurnHeadWhite() {
    if (mVevoHead) mVevoHead->SetColor(engine::Color::White());
}

// Draws from the current range, then lowers both bounds by 10 until they reach 20 and 10. The
// first draw is 90 to 120, so from 50 the target is clamped to 0 or 100; the ninth is 10 to 40,
// and from the eleventh on it stays 10 to 20. Steps that small cannot leap over the span from 40
// to 60.
float Screen6Manager::GetTemperatureChangeAmount() {
    float r = engine::Random::Range(minTemperatureChange, maxTemperatureChange);
    if (maxTemperatureChange > 20) maxTemperatureChange -= 10;
    if (minTemperatureChange > 10) minTemperatureChange -= 10;
    return r;
}

const char* Screen6Manager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::StartShower:
            return "StartShower";
        case SCREEN_STATES::EndShower:
            return "EndShower";
    }
    return "?";
}

void Screen6Manager::SetState(SCREEN_STATES newScreenState) {
    // Entering a state starts its routine, so a repeated request has to stop here or the routine
    // would run twice.
    if (newScreenState == mState) return;
    LogStateChange(StateName(mState), StateName(newScreenState));
    if (newScreenState == SCREEN_STATES::EndShower) {
        SetActive(mUIColdButtonImage, false);
        SetActive(mUIWarmButtonImage, false);
        StartRoutine(RelaxInShower());
    } else if (newScreenState == SCREEN_STATES::StartShower) {
        mWaterFlowCO = StartRoutine(WaterFlow());
    }
    mState = newScreenState;
}

// One fall covers 0.82 units at 4 units a second, about 0.2 s, before the picture jumps back to
// the top. The loop has no exit of its own.
engine::Routine Screen6Manager::WaterFlow() {
    while (true) {
        if (waterStarted && mWater) {
            engine::SceneObject& water = mWater->sceneObject();
            engine::Vec3 at = water.localPosition();
            if (at.y <= WATER_END_POSITION) at = {at.x, WATER_START_POSITION, 0};
            // The picture is not turned, so its own space moves like its parent's.
            at.y -= WATER_SPEED * deltaTime();
            water.SetLocalPosition(at);
        }
        co_await engine::EndOfFrame();
    }
}

// The waits add up to 12.5 s between entering EndShower and the finish event.
engine::Routine Screen6Manager::RelaxInShower() {
    co_await engine::Seconds(1);
    // UpdateBand sends 0 to 4, so -1 cannot be taken for a temperature band.
    if (mAnimator) mAnimator->SetInteger("TemperatureLevel", -1);
    co_await engine::Seconds(1.5f);
    if (mWarmFauset) engine::tween::MoveX(*mWarmFauset, 15, 1);
    if (mColdFaucet) engine::tween::MoveX(*mColdFaucet, 15, 1);
    if (mVevoHead) mVevoHead->SetSprite(mVevoEndFace);
    if (mAnimator) mAnimator->SetTrigger("FinishedShower");
    AudioManager::Instance()->PlaySound(AudioManager::Sound_vevoShowerScreen_sigh);
    co_await engine::Seconds(5);
    AudioManager::Instance()->StopAllSound();
    if (mAnimator) mAnimator->SetTrigger("Transition");
    co_await engine::Seconds(5);
    SendScreenFinishedEvent(true, -1, false);
}

}  // namespace game
