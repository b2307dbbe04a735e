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

// Screen 10: the therapist. Three answer bubbles rise above Vevo, each with a
// topic; she talks about the one chosen, sadly or angrily, and the therapist
// reacts. The chosen bubble comes back with the next topic. A clock starts at
// the first choice; when it runs out the therapist closes the visit.
class Screen8Manager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, Choosing = 1, Talking = 2, TimeUp = 3 };
    enum class VevoEmotion { Sad = 0, Angry = 1 };
    enum class VevoTalkingSound {
        Fat = 0,
        Crash = 1,
        Death = 2,
        Childhood = 3,
        Boss = 4,
        BrokenHeart = 5
    };

    // Scene references, set by the scene.
    engine::Ref<engine::SceneObject> mUIBubbleOne;
    engine::Ref<engine::SceneObject> mUIBubbleTwo;
    engine::Ref<engine::SceneObject> mUIBubbleThree;
    // Each bubble has its own animation controller and a child sprite
    // renderer showing its topic.
    std::vector<engine::Ref<engine::SceneObject>> mBubbles;
    // The topics in the order they are handed out; the three lists have the
    // same length.
    std::vector<engine::Sprite> mBubbleSprites;
    std::vector<VevoEmotion> mEmotions;
    std::vector<VevoTalkingSound> mVevoTalkingSounds;
    engine::Ref<engine::SceneObject> mTherapistBubble;
    engine::Sprite timeUpBubbleSprite;
    engine::Ref<engine::SceneObject> mMinutes;
    engine::Ref<engine::SceneObject> mHours;
    float mNumOfHours = 0.75f;
    float mLevelDuration = 45;

    // What each bubble stands for now.
    int bubbleIndex = 0;
    std::vector<VevoEmotion> bubbleAppropriateEmotions;
    std::vector<VevoTalkingSound> bubbleAppropriateSounds;
    int clickedBubble = 0;
    VevoEmotion appropriateEmotion = VevoEmotion::Sad;
    VevoTalkingSound appropriateSound = VevoTalkingSound::Fat;
    std::vector<std::string> mmHmmSounds;
    // By VevoTalkingSound.
    std::vector<std::string> talkingSoundsStrings;
    engine::RoutineHandle therapistTalkCoroutine;
    engine::RoutineHandle levelEndTimerCO;

    Screen8Manager();

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;
    void ChoseBubble(int clickedBubbleIndex);
    // Called from the scene when Vevo's talking animation ends.
    void OnFinishedTalking();

    void SetState(SCREEN_STATES newScreenState);
    SCREEN_STATES state() const { return mState; }
    static const char* StateName(SCREEN_STATES state);

  protected:
    void OnCreate() override;

  private:
    engine::Routine RaiseBubblesFirstTime();
    engine::Routine RaiseNewBubbles();
    engine::Routine LevelEndTimer();
    engine::Routine TherapistReact();
    engine::Routine TherapistTalk();
    engine::Routine WaitForTherapistToFinishTalking();
    engine::Routine FinishLevel();
    engine::Routine TissueSounds();

    void React(int reaction);
    void Trigger(std::size_t bubble, const char* trigger) const;
    engine::SpriteRenderer* TopicOf(std::size_t bubble) const;

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game
