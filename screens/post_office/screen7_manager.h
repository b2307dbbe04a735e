#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Screen 9: the post office shift. The player takes mail from the pile and
// stamps it, again and again, while the wall clock races through the working
// day and the boss bursts in now and then. Nothing is counted: the day simply
// ends after mLevelDuration seconds.
class Screen7Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, TakePaper = 1, PutPaper = 2 };

    // Scene references, set by the scene.
    engine::Ref<engine::SceneObject> mUILettersImage;
    engine::Ref<engine::SceneObject> mUIStampButtonImage;
    engine::Ref<engine::SceneObject> mUIBigStamp;
    engine::Ref<engine::SceneObject> mUIInstructionArrow;
    engine::Ref<engine::SceneObject> mMinutes;
    engine::Ref<engine::SceneObject> mHours;
    // Item 0 is the one taken next.
    std::vector<engine::Ref<engine::SpriteRenderer>> mMailPile;
    engine::Ref<engine::SpriteRenderer> mMailInHand;
    std::vector<engine::Sprite> mParcelSprites;

    // Tuning.
    float mBossMinEnterTime = 5;
    float mBossMaxEnterTime = 10;
    float mLevelDuration = 45;
    int mNumOfHours = 8;

    // Each use picks one entry at random.
    std::vector<std::string> bossSounds;
    std::vector<std::string> grabSounds;
    std::vector<std::string> stampSounds;

    Screen7Manager();

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    // Called from the scene's animations.
    void OnWaitForStamp();
    void PushMailUp();
    void ReplaceMail();
    void RearrangeMailPile();
    void PlayBossSound();
    void StartBossEnterCoroutine();

    void SetState(SCREEN_STATES newScreenState);
    SCREEN_STATES state() const { return mState; }
    static const char* StateName(SCREEN_STATES state);

  protected:
    void OnCreate() override;

  private:
    engine::Routine LevelEndTimer();
    engine::Routine BossEnterCo();

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game
