/*
 * Leads the therapy visit through rounds of choosing, talking and reacting until the clock runs
 * out. Bubbles rise with topics that bubbleIndex takes in turn from lists running side by side; a
 * press records the topic's emotion and sound, and ChoseBubble enters Talking. SetState then plays
 * the talk and starts TherapistReact, and OnFinishedTalking brings the bubbles back through
 * RaiseNewBubbles. The first choice also starts LevelEndTimer, which ends in TimeUp. SetState does
 * not leave that state again, and RaiseNewBubbles looks for it after each of its waits.
 */
#include "screens/therapist/screen8_manager.h"

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "shell/screen_helpers.h"

namespace game {
namespace {

// A missing object, or one without an animation controller, is passed over silently.
void TriggerOn(const engine::Ref<engine::SceneObject>& object, const char* trigger) {
    if (!object) return;
    if (auto* controller = object->GetComponent<engine::AnimationController>())
        controller->SetTrigger(trigger);
}

// The sprite renderer of a child of `object` (not its own).
engine::SpriteRenderer* ChildRenderer(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return nullptr;
    // The first match wins, so a bubble's topic picture has to come before any other child
    // renderer.
    for (engine::SpriteRenderer* renderer :
         object->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (&renderer->sceneObject() != object.get()) return renderer;
    return nullptr;
}

// The angle is negated because a negative turn about z runs clockwise. Whole turns end at the
// angle they began with, so the tween needs FullAngle to travel the entire way, and the linear
// ease keeps the clock's pace even.
void TurnHand(const engine::Ref<engine::SceneObject>& hand, float degrees, float seconds) {
    if (!hand) return;
    engine::tween::Rotate(*hand, hand->eulerAngles() + engine::Vec3{0, 0, -degrees}, seconds,
                          engine::RotateMode::FullAngle)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

// SetState uses the value of appropriateSound as an index into talkingSoundsStrings, so the order
// here has to follow the values of VevoTalkingSound.
Screen8Manager::Screen8Manager()
    : mmHmmSounds{AudioManager::Sound_therapistScreen_mmHmm1,
                  AudioManager::Sound_therapistScreen_mmHmm2,
                  AudioManager::Sound_therapistScreen_mmHmm3},
      talkingSoundsStrings{AudioManager::Sound_therapistScreen_talkAboutFat,
                           AudioManager::Sound_therapistScreen_talkAboutCrash,
                           AudioManager::Sound_therapistScreen_talkAboutDeath,
                           AudioManager::Sound_therapistScreen_talkAboutChildhood,
                           AudioManager::Sound_therapistScreen_talkAboutSomething1,
                           AudioManager::Sound_therapistScreen_talkAboutSomething2} {}

void Screen8Manager::OnCreate() {
    mScreenIndex = 10;
    InitBaseScript();
    StartCommon();
}

void Screen8Manager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    HideOnGoingAnimation();
    StartRoutine(RaiseBubblesFirstTime());
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, true);
}

engine::Routine Screen8Manager::RaiseBubblesFirstTime() {
    co_await engine::Seconds(1);
    // Both lists get one entry per bubble, with defaults that stand when there are fewer topics
    // than bubbles. Until this point they are not filled, and OnUIPress relies on their size to
    // turn early presses away.
    bubbleAppropriateEmotions.assign(mBubbles.size(), VevoEmotion::Sad);
    bubbleAppropriateSounds.assign(mBubbles.size(), VevoTalkingSound::Fat);
    AudioManager::Instance()->PlaySound(AudioManager::Sound_therapistScreen_dialogOptionsPopup);
    for (std::size_t i = 0; i < mBubbles.size(); ++i) {
        co_await engine::Seconds(0.2f);
        // bubbleIndex is the next unused topic. The same number picks the sprite, the emotion and
        // the sound, so the three lists must keep the same order.
        const auto topic = static_cast<std::size_t>(bubbleIndex);
        if (engine::SpriteRenderer* picture = TopicOf(i); picture && topic < mBubbleSprites.size())
            picture->SetSprite(mBubbleSprites[topic]);
        if (topic < mEmotions.size()) bubbleAppropriateEmotions[i] = mEmotions[topic];
        if (topic < mVevoTalkingSounds.size())
            bubbleAppropriateSounds[i] = mVevoTalkingSounds[topic];
        // Shown after its picture is set, so the bubble does not appear with an old one.
        SetActive(mBubbles[i], true);
        ++bubbleIndex;
    }
    SetState(SCREEN_STATES::Choosing);
}

// No state is consulted: the bubbles' elements are shown only while choosing.
void Screen8Manager::OnUIPress(engine::SceneObject* UIObject) {
    if (!UIObject) return;
    int k = -1;
    if (mUIBubbleOne == UIObject) k = 0;
    if (mUIBubbleTwo == UIObject) k = 1;
    if (mUIBubbleThree == UIObject) k = 2;
    const auto at = static_cast<std::size_t>(k);
    // Before the first bubbles rise there is nothing to stand for: ignored.
    if (k < 0 || at >= bubbleAppropriateEmotions.size()) return;
    // The chosen topic is copied out first, because the same slot is refilled just below.
    appropriateEmotion = bubbleAppropriateEmotions[at];
    appropriateSound = bubbleAppropriateSounds[at];
    // The pressed bubble's slot gets the next topic now, but bubbleIndex moves on later, in
    // RaiseNewBubbles, when the matching picture is set. With bubbleIndex at 3, a press on the
    // middle bubble puts topic 3 into slot 1; the bubble then rises with sprite 3 and the index
    // becomes 4. Advancing it here as well would part pictures from talks.
    const auto next = static_cast<std::size_t>(bubbleIndex);
    if (next < mEmotions.size() && next < mVevoTalkingSounds.size()) {
        bubbleAppropriateEmotions[at] = mEmotions[next];
        bubbleAppropriateSounds[at] = mVevoTalkingSounds[next];
    }
    ChoseBubble(k);
}

void Screen8Manager::ChoseBubble(int clickedBubbleIndex) {
    // The clock starts with the first choice, not with the screen. The kept handle stops later
    // choices from starting a second one.
    if (!levelEndTimerCO) levelEndTimerCO = StartRoutine(LevelEndTimer());
    clickedBubble = clickedBubbleIndex;
    AudioManager::Instance()->PlaySound(AudioManager::Sound_therapistScreen_dialogSelect);
    // The chosen bubble stays up during the talk and the others drop, which is why
    // OnFinishedTalking has just one left to drop.
    for (std::size_t i = 0; i < mBubbles.size(); ++i)
        Trigger(i, static_cast<int>(i) == clickedBubble ? "ClickedBubble" : "BubbleDrop");
    SetState(SCREEN_STATES::Talking);
}

void Screen8Manager::OnFinishedTalking() {
    // A talk cut short by the clock brings no bubbles back.
    if (mState == SCREEN_STATES::TimeUp) return;
    AudioManager::Instance()->PlaySound(AudioManager::Sound_therapistScreen_dialogEnd);
    Trigger(static_cast<std::size_t>(clickedBubble), "BubbleDrop");
    StartRoutine(RaiseNewBubbles());
}

engine::Routine Screen8Manager::RaiseNewBubbles() {
    co_await engine::Seconds(1);
    // The clock may run out during any wait here. FinishLevel has then dropped the bubbles, and
    // going on would raise them again.
    if (mState == SCREEN_STATES::TimeUp) co_return;
    AudioManager::Instance()->PlaySound(AudioManager::Sound_therapistScreen_dialogOptionsPopup);
    for (std::size_t i = 0; i < mBubbles.size(); ++i) {
        // Only the bubble used in the last round gets a new topic; the others rise with the
        // pictures they had.
        if (static_cast<int>(i) == clickedBubble) {
            const auto topic = static_cast<std::size_t>(bubbleIndex);
            if (topic >= mBubbleSprites.size()) continue;  // stays down
            if (engine::SpriteRenderer* picture = TopicOf(i))
                picture->SetSprite(mBubbleSprites[topic]);
            ++bubbleIndex;
        }
        Trigger(i, "BubbleRise");
        co_await engine::Seconds(0.2f);
        if (mState == SCREEN_STATES::TimeUp) co_return;
    }
    SetState(SCREEN_STATES::Choosing);
}

// Both hands turn for exactly the length of the wait, so they stop as time runs out. For 2 hours
// the minute hand turns 720 degrees and the hour hand 60.
engine::Routine Screen8Manager::LevelEndTimer() {
    TurnHand(mMinutes, 360 * mNumOfHours, mLevelDuration);
    TurnHand(mHours, 30 * mNumOfHours, mLevelDuration);
    co_await engine::Seconds(mLevelDuration);
    SetState(SCREEN_STATES::TimeUp);
}

// Two reactions 4 s apart; a drawn 3 leaves the second slot (4) empty.
engine::Routine Screen8Manager::TherapistReact() {
    // The upper bound is exclusive, so 0 to 3 is drawn. A 0 gives tissue or glasses and then the
    // yawn, 1 the reverse, 2 tissue or glasses and then a murmur with the therapist's bubble, 3
    // that murmur alone.
    int reaction = engine::Random::Range(0, 4);
    for (int slot = 0; slot < 2; ++slot) {
        React(reaction);
        ++reaction;
        co_await engine::Seconds(4);
    }
}

void Screen8Manager::React(int reaction) {
    AudioManager* audio = AudioManager::Instance();
    switch (reaction) {
        case 0:
        case 2:
            // The emotion is read when the reaction plays, not when the talk began.
            if (appropriateEmotion == VevoEmotion::Sad) {
                if (mAnimator) mAnimator->SetTrigger("OfferTissue");
                StartRoutine(TissueSounds());
            } else {
                if (mAnimator) mAnimator->SetTrigger("RaiseGlasses");
                audio->PlaySound2(AudioManager::Sound_therapistScreen_raiseGlasses, false, 1, 1, 1);
            }
            break;
        case 1:
            if (mAnimator) mAnimator->SetTrigger("Yawn");
            audio->PlaySound2(AudioManager::Sound_therapistScreen_yawn, false, 1, 1, 1);
            break;
        case 3: {
            const int pick = engine::Random::Range(0, static_cast<int>(mmHmmSounds.size()));
            audio->PlaySound2(mmHmmSounds[static_cast<std::size_t>(pick)], false, 1, 1, 1);
            // The handle marks the therapist's bubble as busy until TherapistTalk resets it;
            // SetState asks it when time is up.
            therapistTalkCoroutine = StartRoutine(TherapistTalk());
            break;
        }
        default:
            break;
    }
}

// The tissue comes up after 1 s and goes away after 2.5 s, beside the
// reaction's own wait.
engine::Routine Screen8Manager::TissueSounds() {
    co_await engine::Seconds(1);
    AudioManager::Instance()->PlaySound2(AudioManager::Sound_therapistScreen_tissueUp, false, 0, 1,
                                         1);
    co_await engine::Seconds(1.5f);
    AudioManager::Instance()->PlaySound2(AudioManager::Sound_therapistScreen_tissueDown, false, 0,
                                         1, 1);
}

// Takes 0.5 + 2 + 0.3 = 2.8 s in all. The opening wait also lets the caller store the handle
// before the routine can reset it.
engine::Routine Screen8Manager::TherapistTalk() {
    co_await engine::Seconds(0.5f);
    AudioManager::Instance()->PlaySound(AudioManager::Sound_therapistScreen_therapistDialogAppear);
    if (mTherapistBubble) {
        // The first talk shows the bubble by activating it. Afterwards it is dropped by its
        // animation but stays active, so later talks need the trigger to raise it.
        if (mTherapistBubble->activeInHierarchy())
            TriggerOn(mTherapistBubble, "BubbleRise");
        else
            mTherapistBubble->SetActive(true);
    }
    co_await engine::Seconds(2);
    AudioManager::Instance()->PlaySound(
        AudioManager::Sound_therapistScreen_therapistDialogDissappear);
    TriggerOn(mTherapistBubble, "BubbleDrop");
    // Keeps the handle set a little past the drop, so a waiting time-up picture is not swapped in
    // the moment the bubble starts to go.
    co_await engine::Seconds(0.3f);
    therapistTalkCoroutine.reset();
}

engine::Routine Screen8Manager::WaitForTherapistToFinishTalking() {
    // Looks once a frame for the reset in TherapistTalk. Changing the sprite sooner would replace
    // the picture in the middle of a remark.
    while (therapistTalkCoroutine)
        co_await engine::EndOfFrame();
    if (engine::SpriteRenderer* picture = ChildRenderer(mTherapistBubble))
        picture->SetSprite(timeUpBubbleSprite);
    StartRoutine(TherapistTalk());
    StartRoutine(FinishLevel());
}

engine::Routine Screen8Manager::FinishLevel() {
    if (mAnimator) mAnimator->SetTrigger("TimeUp");
    for (std::size_t i = 0; i < mBubbles.size(); ++i)
        Trigger(i, "BubbleDrop");
    // Started together with the last TherapistTalk, whose 2.8 s fit into this wait, so the time-up
    // bubble has come and gone before the screen finishes.
    co_await engine::Seconds(4);
    SendScreenFinishedEvent(true, -1, false);
}

const char* Screen8Manager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::Choosing:
            return "Choosing";
        case SCREEN_STATES::Talking:
            return "Talking";
        case SCREEN_STATES::TimeUp:
            return "TimeUp";
    }
    return "None";
}

void Screen8Manager::SetState(SCREEN_STATES newScreenState) {
    if (newScreenState == mState) return;
    // The end of the visit is final: nothing late may bring the choices back.
    if (mState == SCREEN_STATES::TimeUp) return;
    LogStateChange(StateName(mState), StateName(newScreenState));
    const bool showChoices = newScreenState == SCREEN_STATES::Choosing;
    // Talking and TimeUp both hide the choices; this is what keeps presses away while Vevo talks.
    if (newScreenState != SCREEN_STATES::None) {
        SetActive(mUIBubbleOne, showChoices);
        SetActive(mUIBubbleTwo, showChoices);
        SetActive(mUIBubbleThree, showChoices);
    }
    if (newScreenState == SCREEN_STATES::Talking) {
        if (mAnimator)
            mAnimator->SetTrigger(appropriateEmotion == VevoEmotion::Angry ? "StartAngryTalking"
                                                                           : "StartSadTalking");
        const auto sound = static_cast<std::size_t>(appropriateSound);
        if (sound < talkingSoundsStrings.size())
            AudioManager::Instance()->PlaySound3(talkingSoundsStrings[sound], false, 0, 1);
        StartRoutine(TherapistReact());
    } else if (newScreenState == SCREEN_STATES::TimeUp) {
        // The therapist has a single bubble. If it is in use, the time-up message and the end of
        // the level wait for it; otherwise both start now.
        if (therapistTalkCoroutine) {
            StartRoutine(WaitForTherapistToFinishTalking());
        } else {
            if (engine::SpriteRenderer* picture = ChildRenderer(mTherapistBubble))
                picture->SetSprite(timeUpBubbleSprite);
            StartRoutine(TherapistTalk());
            StartRoutine(FinishLevel());
        }
    }
    mState = newScreenState;
}

void Screen8Manager::Trigger(std::size_t bubble, const char* trigger) const {
    // The range check also covers a negative bubble number, which becomes a huge value when cast
    // to size_t and is ignored.
    if (bubble < mBubbles.size()) TriggerOn(mBubbles[bubble], trigger);
}

engine::SpriteRenderer* Screen8Manager::TopicOf(std::size_t bubble) const {
    return bubble < mBubbles.size() ? ChildRenderer(mBubbles[bubble]) : nullptr;
}

}  // namespace game
