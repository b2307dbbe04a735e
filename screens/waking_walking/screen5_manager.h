#pragma once

#include "engine/core/ref.h"
#include "shell/screen_base_script.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Screen 4: Vevo walks, yawning, to the fridge. The scene's walk calls back
// when the yawn ends and when the walk ends; the music goes on into the
// breakfast.
class Screen5Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, Walking = 1 };

    static constexpr const char* WALKING_ANIMATION = "Screen3WalkingAnimation";

    // Set by the scene: Vevo's yawning face.
    engine::Ref<engine::SpriteRenderer> mVevoYawnFace;

    SCREEN_STATES state() const { return mState; }

    void OnStartScreen() override;

    // Animation events of the walk.
    void OnDataFaceMouthClose();
    void OnWalkingAnimationFinished();

  protected:
    void OnCreate() override;

  private:
    void SetState(SCREEN_STATES state);

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game
