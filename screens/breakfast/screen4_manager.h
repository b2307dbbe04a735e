#pragma once

#include <array>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Screen 5: breakfast at the fridge. Vevo reaches the fridge and looks in;
// four foods appear, the player taps one and Vevo takes a bite of it. The
// music of the walk goes on into the next screen.
class Screen4Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES {
        None = 0,
        Walking = 1,
        WaitingToTakeFood = 2,
        LookingInFridge = 3,
        EatingFood = 4,
    };

    static constexpr const char* INSIDE_FRIDGE_ANIMATION = "Screen4VevoInsideFridgeAnimation";
    static constexpr const char* EATING_ANIMATION = "Screen4EatingAnimation";

    // Set by the scene. The four foods, by food index 0 to 3.
    engine::Ref<engine::SceneObject> mUIKrembo;
    engine::Ref<engine::SceneObject> mUINaknik;
    engine::Ref<engine::SceneObject> mUIPizza;
    engine::Ref<engine::SceneObject> mUISushi;
    // Each food whole and with a bite taken, by food index.
    std::array<engine::Sprite, 4> mDadaFoodBeforeBite;
    std::array<engine::Sprite, 4> mDadaFoodAfterBite;
    engine::Ref<engine::SceneObject> mInsideFridge;
    engine::Ref<engine::SpriteRenderer> mDataFood;
    engine::Ref<engine::SpriteRenderer> mDataMouthEating;

    SCREEN_STATES state() const { return mState; }
    int foodIndex() const { return mDataFoodIndex; }

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    // Animation events.
    void OnWalkingAnimationFinished();
    void OnVevoInsideFridgeAnimationFinished();
    void OnVevoGiveBiteToFood();
    void OnVevoEatAnimationFinished();

  protected:
    void OnCreate() override;

  private:
    void SetState(SCREEN_STATES state);
    void SetFoodsActive(bool active);

    SCREEN_STATES mState = SCREEN_STATES::None;
    int mDataFoodIndex = 0;
};

}  // namespace game
