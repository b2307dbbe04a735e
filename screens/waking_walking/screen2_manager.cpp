/*
 * Runs the screen as one timed sequence: OnStartScreen hides the open eye and enters WakingUp, and
 * SetState then starts WakeUp, which shows the eye and reports the end.
 */
#include "screens/waking_walking/screen2_manager.h"

#include <string>

#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

const char* NameOf(Screen2Manager::SCREEN_STATES state) {
    switch (state) {
        case Screen2Manager::SCREEN_STATES::None:
            return "None";
        case Screen2Manager::SCREEN_STATES::WakingUp:
            return "WakingUp";
    }
    return "?";
}

}  // namespace

void Screen2Manager::OnCreate() {
    mScreenIndex = 3;
    InitBaseScript();
    StartCommon();
}

void Screen2Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    // Hidden before the state changes, so the eye is closed when WakeUp starts counting.
    if (mEyeOpen) mEyeOpen->SetEnabled(false);
    SetState(SCREEN_STATES::WakingUp);
}

void Screen2Manager::SetState(SCREEN_STATES state) {
    // This check keeps a repeated request from starting a second WakeUp, which would report the
    // end twice.
    if (state == mState) return;
    LogStateChange(NameOf(mState), NameOf(state));
    if (state == SCREEN_STATES::WakingUp) StartRoutine(WakeUp());
    mState = state;
}

engine::Routine Screen2Manager::WakeUp() {
    co_await engine::Seconds(1.5f);
    if (mEyeOpen) mEyeOpen->SetEnabled(true);
    co_await engine::Seconds(2.0f);
    SendScreenFinishedEvent(true, -1, false);
}

}  // namespace game
