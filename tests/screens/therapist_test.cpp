/*
 * Plays the therapist screen by hand: choosing a bubble starts Vevo's talk, the therapist's
 * randomly drawn reaction and, the first time, the clock. A test calls Build, may change the level
 * duration, then calls Start and Choose; NextReactionIs goes right before Choose when the reaction
 * matters. The end of a talk, which nothing in the bare scene reports, comes from calling
 * OnFinishedTalking. Results are read from triggers, bubble pictures, sound channels, the log of
 * state changes and the recorded finishes, mostly at moments counted from the choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "screen_fixture.h"
#include "screens/therapist/screen8_manager.h"

namespace game::testing {
namespace {

using State = Screen8Manager::SCREEN_STATES;
using Emotion = Screen8Manager::VevoEmotion;
using Talk = Screen8Manager::VevoTalkingSound;

// The graphs built from these two lists have no transitions, so a trigger that was set stays set
// until it is reset. The tests rely on this to read triggers late, and have to reset them before
// looking for new ones.
const std::vector<std::string> kBubbleTriggers = {"BubbleRise", "BubbleDrop", "ClickedBubble"};
const std::vector<std::string> kScreenTriggers = {
    "StartSadTalking", "StartAngryTalking", "OfferTissue", "RaiseGlasses", "Yawn", "TimeUp"};

// The therapist on a bare scene: three bubbles and the therapist's bubble,
// each with a controller that only takes its triggers, and `topics` topics
// (topic i is a picture named "topic i", sad when i is even).
class TherapistTest : public ScreenFixture {
  protected:
    // Needs at least three topics for the three bubbles; with the usual five, topics 3 and 4 are
    // left to replace chosen ones.
    void Build(int topics = 5) {
        WriteClips(
            "Screen8",
            {AudioManager::Sound_therapistScreen_tissueUp,
             AudioManager::Sound_therapistScreen_tissueDown,
             AudioManager::Sound_therapistScreen_raiseGlasses,
             AudioManager::Sound_therapistScreen_yawn, AudioManager::Sound_therapistScreen_mmHmm1,
             AudioManager::Sound_therapistScreen_mmHmm2, AudioManager::Sound_therapistScreen_mmHmm3,
             AudioManager::Sound_therapistScreen_talkAboutFat,
             AudioManager::Sound_therapistScreen_talkAboutCrash});
        engine::SceneObject& object = scene->CreateObject("Therapist");
        // Kept inactive until StartScreen, so that the creation hook finds the bubbles, topics and
        // clock hands in place.
        object.SetActive(false);
        screen = &object.AddComponent<Screen8Manager>();
        animator = &Triggers(object, kScreenTriggers);
        engine::SceneObject& canvas = Canvas(object);
        screen->mUIBubbleOne = &Mark(canvas, "UIBubbleOne");
        screen->mUIBubbleTwo = &Mark(canvas, "UIBubbleTwo");
        screen->mUIBubbleThree = &Mark(canvas, "UIBubbleThree");
        for (int i = 0; i < 3; ++i)
            screen->mBubbles.emplace_back(&Bubble(object, "Bubble" + std::to_string(i)));
        screen->mTherapistBubble = &Bubble(object, "TherapistBubble");
        // This picture and the one below have names of their own, so that a test can tell her
        // murmur from the closing bubble.
        TopicOf(*screen->mTherapistBubble).SetSprite(engine::Sprite{"murmur"});
        screen->timeUpBubbleSprite = engine::Sprite{"time up"};
        for (int i = 0; i < topics; ++i) {
            // The three lists run in parallel, with one entry per topic in each: the same index
            // gives the picture, the mood and the sound of the talk.
            screen->mBubbleSprites.push_back(engine::Sprite{"topic " + std::to_string(i)});
            screen->mEmotions.push_back(i % 2 == 0 ? Emotion::Sad : Emotion::Angry);
            screen->mVevoTalkingSounds.push_back(i % 2 == 0 ? Talk::Fat : Talk::Crash);
        }
        screen->mMinutes = &scene->CreateObject("Minutes", &object);
        screen->mHours = &scene->CreateObject("Hours", &object);
        // Seconds on the clock. Build sets this each time, so a test that wants a shorter visit
        // changes it between Build and Start.
        screen->mLevelDuration = 30;
    }
    engine::SceneObject& Bubble(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& bubble = scene->CreateObject(name, &parent);
        bubble.AddComponent<engine::SpriteRenderer>(engine::Sprite{"bubble"});
        // The topic picture sits on a child, which TopicOf looks up by this name.
        scene->CreateObject("Topic", &bubble).AddComponent<engine::SpriteRenderer>();
        Triggers(bubble, kBubbleTriggers);
        // Starts hidden, so a bubble found active later was shown by the screen.
        bubble.SetActive(false);
        return bubble;
    }
    static engine::SpriteRenderer& TopicOf(engine::SceneObject& bubble) {
        return *bubble.FindChild("Topic")->GetComponent<engine::SpriteRenderer>();
    }
    std::string Topic(int bubble) {
        return TopicOf(*screen->mBubbles[static_cast<std::size_t>(bubble)]).sprite().picture;
    }
    engine::AnimationController& ControllerOf(int bubble) {
        return *screen->mBubbles[static_cast<std::size_t>(bubble)]
                    ->GetComponent<engine::AnimationController>();
    }
    // Wipes what earlier choices left behind, so that a trigger found set afterwards belongs to
    // the step under test.
    void ClearBubbleTriggers() {
        for (int i = 0; i < 3; ++i)
            for (const std::string& trigger : kBubbleTriggers)
                ControllerOf(i).ResetTrigger(trigger);
    }
    void Start() {
        StartScreen(*screen, 10);
        // Waits for the log line because the screen takes a while before it accepts a choice. An
        // assertion that fails here leaves this helper, not the test that called it.
        ASSERT_TRUE(runner.RunUntilLog("From None to Choosing", 3));
    }
    // Takes 0 to 2 and presses the mark on the canvas, which is a separate object from the bubble
    // with the same number in mBubbles.
    void Choose(int bubble) {
        const char* names[] = {"UIBubbleOne", "UIBubbleTwo", "UIBubbleThree"};
        screen->OnUIPress(screen->sceneObject().FindPath(std::string("Canvas/") + names[bubble]));
    }
    // Vevo's talk ends, and the bubbles come back.
    void FinishTalk() {
        screen->OnFinishedTalking();
        // The bubbles return one after another and the last rises more than 1.35 s after the talk
        // ends, so this waits until they are all back.
        runner.RunGameSeconds(1.7);
        ASSERT_EQ(screen->state(), State::Choosing);
    }
    // Seeds the shared generator so that the next reaction drawn is `reaction`.
    static void NextReactionIs(int reaction) {
        // Tries seeds until the first draw fits, then seeds again, because the trial used that
        // draw up. Any other draw before the choice would shift the result, and a value outside
        // what Range(0, 4) gives would keep the loop running for good.
        for (unsigned seed = 1;; ++seed) {
            engine::Random::Shared().Seed(seed);
            if (engine::Random::Range(0, 4) != reaction) continue;
            engine::Random::Shared().Seed(seed);
            return;
        }
    }
    AudioManager& audio() { return *AudioManager::Instance(); }
    bool LeftTimeUp() const {
        // Looks for the start of the line alone, so a change from TimeUp to any other state
        // counts.
        for (const std::string& line : capture.texts())
            if (line.rfind("From TimeUp to ", 0) == 0) return true;
        return false;
    }

    Screen8Manager* screen = nullptr;
    engine::AnimationController* animator = nullptr;
};

// Topics 0 to 2 fill the bubbles, the first choice brings in topic 3 and the second topic 4. After
// that nothing is left to replace the bubble chosen last.
TEST_F(TherapistTest, TopicsComeInOrderAndTheLastChosenBubbleStaysDownRepeatingItself) {
    Build(5);
    Start();
    EXPECT_EQ(Topic(0), "topic 0");
    EXPECT_EQ(Topic(1), "topic 1");
    EXPECT_EQ(Topic(2), "topic 2");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(screen->mBubbles[static_cast<std::size_t>(i)]->activeSelf());

    Choose(1);  // topic 1: angry
    EXPECT_TRUE(animator->IsTriggerSet("StartAngryTalking"));
    EXPECT_TRUE(ControllerOf(1).IsTriggerSet("ClickedBubble"));
    EXPECT_TRUE(ControllerOf(0).IsTriggerSet("BubbleDrop"));
    FinishTalk();
    // The chosen bubble alone gets a new topic, the next one not yet shown.
    EXPECT_EQ(Topic(1), "topic 3");

    Choose(0);  // topic 0: sad
    EXPECT_TRUE(animator->IsTriggerSet("StartSadTalking"));
    FinishTalk();
    EXPECT_EQ(Topic(0), "topic 4");

    // No topic is left: bubble 0 stays down but can still be chosen, and
    // stands for topic 4 again.
    animator->ResetTrigger("StartSadTalking");
    Choose(0);
    EXPECT_TRUE(animator->IsTriggerSet("StartSadTalking"));
    // Bubbles 0, 1 and 2 have risen before, so without this the BubbleRise checks would read old
    // triggers.
    ClearBubbleTriggers();
    FinishTalk();
    EXPECT_EQ(Topic(0), "topic 4");
    EXPECT_FALSE(ControllerOf(0).IsTriggerSet("BubbleRise"));
    EXPECT_TRUE(ControllerOf(1).IsTriggerSet("BubbleRise"));
    EXPECT_TRUE(ControllerOf(2).IsTriggerSet("BubbleRise"));
    // The press mark stays active although the bubble itself does not rise, which is why it can be
    // chosen again.
    EXPECT_TRUE(screen->mUIBubbleOne->activeSelf());
    animator->ResetTrigger("StartSadTalking");
    Choose(0);
    EXPECT_TRUE(animator->IsTriggerSet("StartSadTalking")) << "topic 4 is sad";
    // A second sign of topic 4: an even topic has the Fat talk, an odd one the Crash talk.
    EXPECT_EQ(ClipOn(audio().soundsAudioSource3), AudioManager::Sound_therapistScreen_talkAboutFat);
}

TEST_F(TherapistTest, TheClockStartsAtTheFirstChoiceAndEndsTheVisit) {
    Build();
    Start();
    // Waiting before the choice shows that idle time is not taken from the visit.
    runner.RunGameSeconds(5);
    EXPECT_EQ(screen->mMinutes->eulerAngles().z, 0) << "no clock before the first choice";
    const double chosen = world.time().time;
    Choose(2);
    runner.RunGameSeconds(15);
    EXPECT_NEAR(screen->mMinutes->eulerAngles().z, -135, 1);  // half of 270 degrees
    // The hour hand moves at a twelfth of the speed of the minute hand: 270 / 12 = 22.5 degrees
    // for the whole visit, 11.25 for half of it.
    EXPECT_NEAR(screen->mHours->eulerAngles().z, -11.25, 0.2);
    // This makes 40 s since the choice, beyond the finish at 34 s. The talk was not ended, so the
    // time runs out from Talking.
    runner.RunGameSeconds(25);
    ASSERT_TRUE(capture.Contains("From Talking to TimeUp"));
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(finishes[0].save);
    EXPECT_EQ(finishes[0].next, -1);
    EXPECT_FALSE(finishes[0].keepMusic);
    // The closing bubble: 30 s of clock, then the finish 4 s later.
    EXPECT_NEAR(finishes[0].time - chosen, 34, 2.0 / 60);
    EXPECT_EQ(TopicOf(*screen->mTherapistBubble).sprite().picture, "time up");
    EXPECT_TRUE(animator->IsTriggerSet("TimeUp"));
}

TEST_F(TherapistTest, TimeUpWhileTheTherapistSpeaksWaitsForHerBubble) {
    Build();
    screen->mLevelDuration = 0.6f;
    Start();
    NextReactionIs(3);  // she murmurs and her bubble shows
    const double chosen = world.time().time;
    Choose(0);
    // After 0.8 s the clock of 0.6 s has run out, but her bubble still has 2 s to go.
    runner.RunGameSeconds(0.8);
    EXPECT_EQ(screen->state(), State::TimeUp);
    EXPECT_TRUE(screen->mTherapistBubble->activeSelf());
    EXPECT_EQ(TopicOf(*screen->mTherapistBubble).sprite().picture, "murmur");
    EXPECT_FALSE(animator->IsTriggerSet("TimeUp")) << "the closing waits";
    runner.RunGameSeconds(2.2);  // her bubble has gone after 2.8 s
    EXPECT_EQ(TopicOf(*screen->mTherapistBubble).sprite().picture, "time up");
    EXPECT_TRUE(animator->IsTriggerSet("TimeUp"));
    runner.RunGameSeconds(4.2);
    ASSERT_EQ(finishes.size(), 1u);
    // The 4 s count from the moment her bubble goes, 2.8 s, and not from the end of the clock: 6.8
    // s in all rather than 4.6.
    EXPECT_NEAR(finishes[0].time - chosen, 2.8 + 4, 3.0 / 60);
}

// The clock running out late in a talk, or in the second or so while the
// bubbles come back, ends the visit for good: no choice shows again.
TEST_F(TherapistTest, TimeUpIsFinalWhateverTheTalkDoesAfterIt) {
    struct Case {
        const char* when;
        double talkEndsBeforeTimeUp;  // negative: the talk ends after it
    };
    // Seconds between the end of the talk and the end of the clock at 10 s. With 0.8 the talk ends
    // at 9.2 s and with 1.35 at 8.65 s, both while the bubbles are still returning.
    const std::vector<Case> cases = {
        {"while the bubbles come back", 0.8},
        {"just before the last bubble rises", 1.35},
        {"during the talk", -1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case builds a new screen in the same world, so the services, finishes and log of
        // the one before have to be cleared first.
        ServiceReset::ResetAll();
        finishes.clear();
        capture.Clear();
        Build();
        screen->mLevelDuration = 10;
        Start();
        NextReactionIs(1);  // a yawn: no therapist bubble to wait for
        const double chosen = world.time().time;
        Choose(0);
        // Runs up to the end of the talk, counted from the choice: 9.2 s for 0.8, and 11.2 s for
        // -1.2, which is already past the end of the clock.
        runner.RunGameSeconds(10 - c.talkEndsBeforeTimeUp - (world.time().time - chosen));
        if (c.talkEndsBeforeTimeUp > 0) screen->OnFinishedTalking();
        // A talk that ended early is followed to 0.1 s past the end of the clock. In the late case
        // 1.3 s more pass, and the talk is ended at 12.5 s.
        runner.RunGameSeconds(c.talkEndsBeforeTimeUp > 0 ? c.talkEndsBeforeTimeUp + 0.1 : 1.3);
        ASSERT_EQ(screen->state(), State::TimeUp);
        if (c.talkEndsBeforeTimeUp < 0) screen->OnFinishedTalking();
        runner.RunGameSeconds(2);
        EXPECT_EQ(screen->state(), State::TimeUp);
        EXPECT_FALSE(LeftTimeUp());
        EXPECT_FALSE(screen->mUIBubbleOne->activeSelf());
        EXPECT_FALSE(screen->mUIBubbleTwo->activeSelf());
        EXPECT_FALSE(screen->mUIBubbleThree->activeSelf());
        // Calls the handler directly, as the marks are hidden by now; the state has to refuse the
        // press, not the missing button.
        Choose(1);  // a press that was under way does nothing now
        EXPECT_EQ(screen->state(), State::TimeUp);
        EXPECT_FALSE(LeftTimeUp());
        runner.RunGameSeconds(3);
        ASSERT_EQ(finishes.size(), 1u);
        // The first choice of this case is the only one that led to a talk.
        EXPECT_EQ(capture.Count("From Choosing to Talking"), 1);
        // Stops this screen's routines before the next case builds another one beside it.
        screen->sceneObject().SetActive(false);
    }
}

TEST_F(TherapistTest, TheEndOfATalkUnderHerClosingBubbleRaisesNoChoices) {
    Build();
    screen->mLevelDuration = 0.6f;
    Start();
    NextReactionIs(3);  // her murmur bubble shows when the clock runs out
    Choose(0);
    // 1.5 s is after the end of the clock at 0.6 s and before her bubble goes at 2.8 s.
    runner.RunGameSeconds(1.5);
    ASSERT_EQ(screen->state(), State::TimeUp);
    ASSERT_TRUE(screen->mTherapistBubble->activeSelf());
    screen->OnFinishedTalking();  // Vevo's talk ends under it
    // Now 4 s after the choice and 2.5 s after the talk ended, longer than the bubbles need to
    // come back, so choices raised by mistake would be visible.
    runner.RunGameSeconds(2.5);
    EXPECT_EQ(TopicOf(*screen->mTherapistBubble).sprite().picture, "time up");
    EXPECT_FALSE(capture.Contains("From TimeUp to Choosing"));
    EXPECT_FALSE(screen->mUIBubbleOne->activeSelf());
    // This makes 8 s, past the finish due at 6.8 s, and a second finish would be counted too.
    runner.RunGameSeconds(4);
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_EQ(screen->state(), State::TimeUp);
}

// Which reactions follow from the first draw, for a sad and an angry topic.
struct ReactionCase {
    int draw;
    int bubble;  // 0: a sad topic, 1: an angry one
    const char* first;
    std::string firstSound;
    const char* second;  // nullptr: nothing
};

TEST_F(TherapistTest, ReactionsComeInPairsFourSecondsApart) {
    // Draw 0 is a gesture and then a yawn, draw 1 the yawn first, draw 2 the gesture alone and
    // draw 3 just a murmur. The gesture depends on the topic: a tissue for a sad one, raised
    // glasses for an angry one.
    const std::vector<ReactionCase> cases = {
        {0, 0, "OfferTissue", AudioManager::Sound_therapistScreen_tissueUp, "Yawn"},
        {0, 1, "RaiseGlasses", AudioManager::Sound_therapistScreen_raiseGlasses, "Yawn"},
        {1, 0, "Yawn", AudioManager::Sound_therapistScreen_yawn, "OfferTissue"},
        {2, 1, "RaiseGlasses", AudioManager::Sound_therapistScreen_raiseGlasses, nullptr},
        {3, 0, nullptr, "", nullptr},
    };
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "draw " << c.draw << ", bubble " << c.bubble);
        ServiceReset::ResetAll();
        finishes.clear();
        capture.Clear();
        Build();
        Start();
        NextReactionIs(c.draw);
        Choose(c.bubble);
        const double chosen = world.time().time;
        // Checks that the expected trigger is set and the other reactions are not, with nullptr
        // meaning none at all. The talking triggers are left out because the choice itself sets
        // one.
        auto expectOnly = [&](const char* expected) {
            for (const std::string& trigger : kScreenTriggers) {
                if (expected && trigger == expected) {
                    EXPECT_TRUE(animator->IsTriggerSet(trigger)) << trigger;
                } else if (trigger.rfind("Start", 0) != 0) {
                    EXPECT_FALSE(animator->IsTriggerSet(trigger)) << trigger;
                }
                // Reset after the check, so the next call sees just what was set in between.
                animator->ResetTrigger(trigger);
            }
        };
        // No frame has run since the choice, so the first reaction must be triggered by the press
        // itself.
        expectOnly(c.first);
        // The sound comes after its trigger, within this time for each reaction in the table.
        runner.RunGameSeconds(1.05);
        if (!c.firstSound.empty()) {
            EXPECT_EQ(ClipOn(audio().soundsAudioSource2), c.firstSound);
            EXPECT_TRUE(audio().soundsAudioSource2->isPlaying());
        }
        if (c.draw == 0 && c.bubble == 0) {
            runner.RunGameSeconds(1.5);  // 2.55 s after the reaction began
            EXPECT_EQ(ClipOn(audio().soundsAudioSource2),
                      AudioManager::Sound_therapistScreen_tissueDown);
        }
        if (c.draw == 3) {
            // Any of the three murmur clips may be playing, so this looks for the part of the name
            // they share.
            EXPECT_NE(ClipOn(audio().soundsAudioSource2).find("Hmm Mmm"), std::string::npos);
        }
        // The branches above have used up different amounts of time; counting from the choice
        // brings every case to 3.9 s, and the next step to 4.1 s.
        runner.RunGameSeconds(chosen + 3.9 - world.time().time);
        expectOnly(nullptr);  // nothing more until 4 s after the first
        runner.RunGameSeconds(0.2);
        expectOnly(c.second);
        screen->sceneObject().SetActive(false);  // its routines end with it
    }
}

}  // namespace
}  // namespace game::testing
