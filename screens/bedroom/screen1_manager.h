#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class TextLabel;
class UIImage;
}  // namespace engine

namespace game {

// Screen 1: Vevo in bed with her phone. After the time display fades, a tap
// on the small phone brings in the big phone with the dating app; eight
// swipes later (the fifth card is her ex) she falls asleep into the dream.
class Screen1Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES {
        None = 0,
        OpeningAnimation = 1,
        WaitingToUseApp = 2,
        WaitingForAppSlide = 3,
        ExDelay = 4,
        SlidingApp = 5,
        FallingAsleep = 6,
    };
    enum class VevoFaceEnum { Regular = 0, Blink = 1, Mad = 2, Sleeping = 3 };
    static const char* StateName(SCREEN_STATES state);

    Screen1Manager();

    // Scene references, set by the scene.
    engine::Ref<engine::SpriteRenderer> mTimeScreen;
    std::array<engine::Sprite, 4> mVevoFaceSprits;
    std::array<engine::Sprite, 9> mAppCandidatesSprites;
    std::vector<engine::Sprite> mVevoMadEffectSprites;
    engine::Ref<engine::SpriteRenderer> mVevoMadEffect;
    engine::Ref<engine::SpriteRenderer> mVevoFace;
    engine::Ref<engine::UIImage> mBigPhoneUpperImage;
    engine::Ref<engine::UIImage> mBigPhoneLowerImage;
    engine::Ref<engine::TextLabel> mBigPhoneUpperText;
    engine::Ref<engine::TextLabel> mBigPhoneLowerText;
    engine::Ref<engine::SpriteRenderer> mSmallPhoneUpperImage;
    engine::Ref<engine::SpriteRenderer> mSmallPhoneLowerImage;
    engine::Ref<engine::SceneObject> mUISmallPhoneImage;
    engine::Ref<engine::SceneObject> mUIApproveButtonImage;
    engine::Ref<engine::SceneObject> mUIDeclineButtonImage;
    engine::Ref<engine::SceneObject> mUIInstruction;

    std::array<std::string, 9> mAppCandidatesNames;

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    // Called by the scene's animation events.
    void OnTinderPhoneEnterAnimationFinished();
    void OnPhonePicSwipeAnimationFinished();
    void OnPhoneFall();
    void OnSwitchVevoFaceToSleep();
    void OnScreenTransition();
    void OnVevoFallASleepAnimationFinished();

    SCREEN_STATES state() const { return mState; }
    int tinderPicIndex() const { return mTinderPicIndex; }

  protected:
    void OnCreate() override;

  private:
    void SetState(SCREEN_STATES state);
    void OnUITinderAppClickHelper(const std::string& direction);
    void ShowVevoFace(VevoFaceEnum face);
    void StartBlinking();
    engine::Routine OpeningAnimation();
    engine::Routine VevoBlinking();
    engine::Routine VevoMadEffect();
    engine::Routine FinishLevelDelay();

    SCREEN_STATES mState = SCREEN_STATES::None;
    int mTinderPicIndex = 0;
    engine::RoutineHandle mVevoBlinkingCO;
    engine::RoutineHandle mVevoMadEffectCO;
};

}  // namespace game
