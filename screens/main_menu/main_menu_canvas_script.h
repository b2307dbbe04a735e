#pragma once

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class UIImage;
class UIRect;
}  // namespace engine

namespace game {

// Screen 0: the main menu. It fades in from black, shows the earphone message
// at the very first launch, and offers play (no progress yet) or new game and
// continue. Nubo's hand pushes the pressed button before the game moves on.
class MainMenuCanvasScript : public ScreenBaseScript {
  public:
    // Where Nubo's hand goes, in anchored-position units.
    static constexpr engine::Vec2 NUBO_HAND_PUSH_POSITION_MAIN{515, -148};
    static constexpr engine::Vec2 NUBO_HAND_PUSH_POSITION_SECONDARY{880, -148};

    // Scene references, set by the scene.
    engine::Ref<engine::UIRect> mNuboHand;
    engine::Ref<engine::UIImage> mPlayButton;
    engine::Ref<engine::UIImage> mNewGameButton;
    engine::Ref<engine::UIImage> mContinueButton;
    engine::Ref<engine::SceneObject> mEarphoneMessageScreen;
    engine::Ref<engine::SceneObject> mNewPlayerLayout;
    engine::Ref<engine::SceneObject> mReturningPlayerLayout;
    engine::Ref<engine::SceneObject> mDebugScreen;
    engine::Ref<engine::UIImage> mBlackOverlay;
    engine::Sprite mSelectedPlayButtonSprite;
    engine::Sprite mSelectedNewGameButtonSprite;
    engine::Sprite mSelectedContinueButtonSprite;

    // Bound by the scene to the buttons, the logo and the debug controls.
    void OnUINuboPressPlay();
    void OnUINuboPressNewGame();
    void OnUINuboPressContinue();
    void OnLogoClick() {}
    void DisplayDebugScreen();
    void HideDebugScreen();
    void SetScreenDebug(int index);
    void QuitGame();

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

  protected:
    void OnCreate() override;

  private:
    engine::Routine HandleScreenShow();
    engine::Routine NuboPressButtonEffect(engine::Vec2 pushPosition,
                                          engine::Ref<engine::UIImage> button,
                                          engine::Sprite pressedSprite, int nextScreen);
};

}  // namespace game
