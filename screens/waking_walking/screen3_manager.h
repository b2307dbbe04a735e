#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Screen 6: after breakfast Vevo walks on, yawning; when the walk ends a
// short video plays and the screen ends with it. The music of the walk to
// the fridge goes on until the change to the next scene.
class Screen3Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, Walking = 1 };

    static constexpr const char* WALKING_ANIMATION = "Screen5WalkingAnimation";

    // Set by the scene: Vevo's yawning face, and the object whose video
    // player holds the clip (it plays when the object is activated).
    engine::Ref<engine::SpriteRenderer> mVevoYawnFace;
    engine::Ref<engine::SceneObject> mVideo;

    SCREEN_STATES state() const { return mState; }

    void OnStartScreen() override;

    // Animation events of the walk; the second is started as a timed routine.
    void OnDataFaceMouthClose();
    engine::Routine OnWalkingAnimationFinished();

  protected:
    void OnCreate() override;

  private:
    void SetState(SCREEN_STATES state);

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game
