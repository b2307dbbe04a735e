#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
}

namespace game {

// Screen 13, the last of the story: Vevo and Nubo in the park, the credits
// with the end music, the link to the game's page, and back to the menu. The
// scene's closing animation drives it through its three public operations.
class ParkScreenManager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0 };

    // Scene references, set by the scene. The link is active in the stored
    // scene, so that the marks' hooks reach it; the start hides it.
    engine::Ref<engine::SceneObject> mUIFacebookLinkImage;
    engine::Ref<engine::SceneObject> pauseMenu;

    // Called by the closing animation.
    void OnCreditsStart();
    void OnAnimationFinished();
    void OnFinishGame();

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

  protected:
    void OnCreate() override;

  private:
    engine::Routine EndMusic();
};

}  // namespace game
