/*
 * Plays the breakfast as a chain of states pushed on by animation events and one tap. Starting the
 * screen enters Walking; the end of the walk opens the fridge view, the end of that look shows the
 * foods, and a tap on one starts the eating. The entry work of a state sits in SetState, while the
 * bite event swaps the food picture halfway through the eating animation. The food index chosen by
 * the tap is shared by both pictures, so it has to be set before EatingFood is entered.
 */
#include "screens/breakfast/screen4_manager.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

const char* NameOf(Screen4Manager::SCREEN_STATES state) {
    using S = Screen4Manager::SCREEN_STATES;
    switch (state) {
        case S::None:
            return "None";
        case S::Walking:
            return "Walking";
        case S::WaitingToTakeFood:
            return "WaitingToTakeFood";
        case S::LookingInFridge:
            return "LookingInFridge";
        case S::EatingFood:
            return "EatingFood";
    }
    return "?";
}

void EnableRenderer(const engine::Ref<engine::SpriteRenderer>& renderer, bool enabled) {
    if (renderer) renderer->SetEnabled(enabled);
}

}  // namespace

void Screen4Manager::OnCreate() {
    mScreenIndex = 5;
    InitBaseScript();
    // The fridge inside, the food and the eating mouth start hidden; LookingInFridge, EatingFood
    // and the bite event switch them on in turn.
    if (mInsideFridge) mInsideFridge->SetActive(false);
    EnableRenderer(mDataFood, false);
    EnableRenderer(mDataMouthEating, false);
    StartCommon();
}

void Screen4Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    // No music and no sound of its own: the walk's music and its fridge
    // sound go on from the screen before.
    SetState(SCREEN_STATES::Walking);
}

void Screen4Manager::OnUIPress(engine::SceneObject* UIObject) {
    // The position in this array is the food index, so the order must match the two sprite arrays.
    // Tapping mUIPizza gives 2, which shows mDadaFoodBeforeBite[2] and, after the bite,
    // mDadaFoodAfterBite[2].
    const engine::Ref<engine::SceneObject>* foods[] = {&mUIKrembo, &mUINaknik, &mUIPizza,
                                                       &mUISushi};
    for (int index = 0; index < 4; ++index) {
        if (!UIObject || foods[index]->get() != UIObject) continue;
        SetFoodsActive(false);
        // Stored before the state change, because the EatingFood entry reads it to pick the
        // sprite.
        mDataFoodIndex = index;
        SetState(SCREEN_STATES::EatingFood);
        return;
    }
}

void Screen4Manager::SetFoodsActive(bool active) {
    for (auto* food : {&mUIKrembo, &mUINaknik, &mUIPizza, &mUISushi})
        if (*food) (*food)->SetActive(active);
}

void Screen4Manager::SetState(SCREEN_STATES state) {
    // Asking for the current state again does nothing, so its sound and animation are not started
    // over.
    if (state == mState) return;
    LogStateChange(NameOf(mState), NameOf(state));
    switch (state) {
        case SCREEN_STATES::Walking:
            // The walk to the fridge is the controller's starting animation.
            ShowONGoingAnimation();
            break;
        case SCREEN_STATES::LookingInFridge:
            ShowONGoingAnimation();  // still shown: only the base's warning
            if (mInsideFridge) mInsideFridge->SetActive(true);
            if (mAnimator) mAnimator->Play(INSIDE_FRIDGE_ANIMATION);
            break;
        case SCREEN_STATES::WaitingToTakeFood:
            HideOnGoingAnimation();
            break;
        case SCREEN_STATES::EatingFood:
            if (mInsideFridge) mInsideFridge->SetActive(false);
            if (mDataFood) {
                mDataFood->SetSprite(mDadaFoodBeforeBite[mDataFoodIndex]);
                mDataFood->SetEnabled(true);
            }
            AudioManager::Instance()->PlaySound(AudioManager::Sound_breakfastScreen_eating);
            if (mAnimator) mAnimator->Play(EATING_ANIMATION);
            break;
        case SCREEN_STATES::None:
            break;
    }
    mState = state;
}

void Screen4Manager::OnWalkingAnimationFinished() {
    SetState(SCREEN_STATES::LookingInFridge);
}

void Screen4Manager::OnVevoInsideFridgeAnimationFinished() {
    SetFoodsActive(true);
    SetState(SCREEN_STATES::WaitingToTakeFood);
}

void Screen4Manager::OnVevoGiveBiteToFood() {
    EnableRenderer(mDataMouthEating, true);
    if (mDataFood) mDataFood->SetSprite(mDadaFoodAfterBite[mDataFoodIndex]);
}

void Screen4Manager::OnVevoEatAnimationFinished() {
    SendScreenFinishedEvent(true, -1, true);
}

}  // namespace game
