/*
 * Checks how a controller moves between states: by triggers, bools, integers, the end of a clip or
 * a direct call to Play. Parameters are set between frames and conditions are judged when the
 * world steps, so most tests set something, run a frame and read the state's name and time. The
 * state time tells a fresh entry from a state that simply went on. Others cover disabling, paused
 * time, mistakes in a graph and the last values written on leaving a state.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation_fakes.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using testing::AnimationStage;

// Makes a clip without tracks or events, for tests where only length and wrapping matter.
AnimationClip Clip(std::string name, float length, Wrap wrap = Wrap::Once) {
    return AnimationClip(std::move(name), length, wrap);
}

// Both transitions wait for the same trigger, in a chain from Idle through Go to Gone. If the
// first one didn't use the trigger up, the following frames would carry the state on to Gone
// without a second call.
TEST(AnimationTransitions, TriggerIsConsumedByTheOneTransitionThatTakesIt) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Idle")
        .AddState("Go", Clip("Go", 1, Wrap::Loop))
        .AddState("Gone", Clip("Gone", 1, Wrap::Loop))
        .AddTransition("Idle", "Go", When::Trigger("Go"))
        .AddTransition("Go", "Gone", When::Trigger("Go"));
    stage.controller->SetGraph(graph);

    stage.controller->SetTrigger("Go");
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Go");
    EXPECT_FALSE(stage.controller->IsTriggerSet("Go"));
    stage.Run(3, 0.1);
    EXPECT_EQ(stage.state(), "Go");

    stage.controller->SetTrigger("Go");
    stage.controller->ResetTrigger("Go");  // taken back before the frame
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Go");

    stage.controller->SetTrigger("Go");
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Gone");

    // No transition of "Gone" wants it: it waits, still set.
    stage.controller->SetTrigger("Go");
    stage.Run(2, 0.1);
    EXPECT_TRUE(stage.controller->IsTriggerSet("Go"));
}

// Hit can be entered from any state, itself included, while Down shows the limit for bools: a flag
// that stays true mustn't restart the state it has already led to.
TEST(AnimationTransitions, AnyStateTransitionsLeaveEveryStateAndOnlyTriggersRestartTheirOwn) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Idle", Clip("Idle", 1, Wrap::Loop))
        .AddState("Walk", Clip("Walk", 1, Wrap::Loop))
        .AddState("Hit", Clip("Hit", 0.5f))
        .AddState("Down", Clip("Down", 1, Wrap::Loop))
        .AddTransition("Idle", "Walk", When::Bool("walking"))
        .AddTransition("Hit", "Idle")
        .AddAnyStateTransition("Hit", When::Trigger("hit"))
        .AddAnyStateTransition("Down", When::Bool("down"));
    stage.controller->SetGraph(graph);

    stage.controller->SetTrigger("hit");
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Hit");
    // The frame that took the trigger left Hit at time 0. Five frames of 0.1 s then use up its 0.5
    // s, and the transition without a condition leads back to Idle.
    stage.Run(5, 0.1);
    EXPECT_EQ(stage.state(), "Idle");

    stage.controller->SetBool("walking", true);
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Walk");
    stage.controller->SetTrigger("hit");
    // One frame enters Hit and two more bring it to 0.2 s, so the 0 read after the next trigger
    // can only come from a restart.
    stage.Run(3, 0.1);
    EXPECT_EQ(stage.state(), "Hit");
    stage.controller->SetTrigger("hit");  // a trigger restarts the state it leads to
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Hit");
    EXPECT_FLOAT_EQ(stage.controller->stateTime(), 0.0f);

    stage.controller->SetBool("down", true);  // a bool holds, but enters only once
    // The first frame enters Down at time 0 and the other three add 0.3 s. Entering again in each
    // frame would leave the time at 0.
    stage.Run(4, 0.1);
    EXPECT_EQ(stage.state(), "Down");
    EXPECT_NEAR(stage.controller->stateTime(), 0.3f, 1e-5f);
}

TEST(AnimationTransitions, ConditionsOnIntegersAndBools) {
    struct Case {
        const char* name;
        AnimationCondition condition;
        int integer;
        bool flag;
        bool taken;
    };
    // Greater and Less are both tried at 3 against 3, where they must fail. Each row looks at one
    // parameter; the value given for the other has no effect on it.
    const Case cases[] = {
        {"equals, met", When::Int("n", IntTest::Equals, 3), 3, false, true},
        {"equals, missed", When::Int("n", IntTest::Equals, 3), 4, false, false},
        {"not equals, met", When::Int("n", IntTest::NotEquals, 3), 4, false, true},
        {"not equals, missed", When::Int("n", IntTest::NotEquals, 3), 3, false, false},
        {"greater, met", When::Int("n", IntTest::Greater, 3), 4, false, true},
        {"greater, missed at equal", When::Int("n", IntTest::Greater, 3), 3, false, false},
        {"less, met", When::Int("n", IntTest::Less, 3), 2, false, true},
        {"less, missed at equal", When::Int("n", IntTest::Less, 3), 3, false, false},
        {"bool true, met", When::Bool("b"), 0, true, true},
        {"bool true, missed", When::Bool("b"), 0, false, false},
        {"bool false, met", When::Bool("b", false), 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationStage stage;
        AnimationGraph graph;
        // The starting values differ from those set below, so a controller that ignored the
        // setters would be caught: -100 would wrongly pass "less, missed at equal", and true would
        // pass "bool true, missed".
        graph.AddInteger("n", -100).AddBool("b", true);
        graph.AddLayer("Base").AddState("From").AddState("To").AddTransition("From", "To",
                                                                             c.condition);
        stage.controller->SetGraph(graph);
        stage.controller->SetInteger("n", c.integer);
        stage.controller->SetBool("b", c.flag);
        stage.Run(1, 0.1);
        EXPECT_EQ(stage.state(), c.taken ? "To" : "From");
    }
}

// Time left over at a clip's end isn't lost but passed on, so the result doesn't depend on where
// frames fall. A step of 1.25 s finishes Enter at 1 s and puts Loop at 0.25 s.
TEST(AnimationTransitions, AtTheClipsEndTheNextStateGetsTheRestOfTheStep) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Enter", Clip("Enter", 1))
        .AddState("Loop", Clip("Loop", 1, Wrap::Loop))
        .AddState("Leave", Clip("Leave", 1))
        .AddTransition("Enter", "Loop", When::AtEnd())
        .AddTransition("Loop", "Leave", {When::AtEnd(), When::Bool("leave")});
    stage.controller->SetGraph(graph);

    stage.Run(1, 1.25);
    EXPECT_EQ(stage.state(), "Loop");
    EXPECT_NEAR(stage.controller->stateTime(), 0.25f, 1e-6f);

    stage.controller->SetBool("leave", true);  // waits for the end of this cycle
    stage.Run(1, 0.5);
    EXPECT_EQ(stage.state(), "Loop");
    // Loop goes from 0.75 s over its end at 1 s. Both conditions hold there, and the remaining
    // 0.25 s goes to Leave.
    stage.Run(1, 0.5);
    EXPECT_EQ(stage.state(), "Leave");
    EXPECT_NEAR(stage.controller->stateTime(), 0.25f, 1e-6f);
}

TEST(AnimationTransitions, PlayEntersAStateAtItsStartAndUnknownNamesOnlyWarn) {
    LogCapture capture;
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("A", Clip("A", 2)).AddState("B", Clip("B", 2));
    graph.AddLayer("Top").AddState("Still").AddState("Nod", Clip("Nod", 2));
    stage.controller->SetGraph(graph);
    stage.Run(1, 0.5);

    // Layers are counted from 0, so 1 is Top. Calls without a layer act on layer 0 and leave Nod
    // alone.
    stage.controller->Play("Nod", 1);
    stage.Run(1, 0.5);
    EXPECT_EQ(stage.state(1), "Nod");
    stage.controller->Play("B");
    stage.Run(1, 0.5);
    stage.controller->Play("B");  // the state already playing starts over
    // Read without running a frame: Play changes the state and resets its time at once.
    EXPECT_EQ(stage.state(), "B");
    EXPECT_EQ(stage.controller->stateTime(), 0.0f);

    stage.controller->Play("Nowhere");
    stage.controller->Play("A", 7);
    stage.controller->SetTrigger("missing");
    // The same unknown parameter a second time must not add a second warning, so three messages
    // are expected from these four calls.
    stage.controller->SetTrigger("missing");
    EXPECT_EQ(stage.state(), "B");
    EXPECT_EQ(
        capture.texts(LogLevel::Warning),
        (std::vector<std::string>{"AnimationController on 'Rig': no state 'Nowhere' on layer 0",
                                  "AnimationController on 'Rig': no layer 7 to play 'A' on",
                                  "AnimationController on 'Rig': no parameter 'missing'"}));
}

// Plays a state from its first per-frame hook.
class PlaysOnUpdate : public Behaviour {
  public:
    // mDone limits this to one call. Playing Run in every frame would restart it each time and
    // hold its state time at 0.
    void OnUpdate() override {
        if (!mDone) GetController().Play("Run");
        mDone = true;
    }

  private:
    // The result is dereferenced without a check, so the object must already carry a controller
    // when the first update runs.
    AnimationController& GetController() {
        return *sceneObject().GetComponent<AnimationController>();
    }
    bool mDone = false;
};

TEST(AnimationTransitions, StateEnteredDuringAFrameStartsAtThatFramesTime) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Idle").AddState("Run", Clip("Run", 5));
    stage.controller->SetGraph(graph);
    stage.object->AddComponent<PlaysOnUpdate>();
    // Run is entered from a hook inside this frame and must not be charged the frame's 0.25 s. Its
    // time stays at 0 and reaches 0.5 after the next two frames.
    stage.Run(1, 0.25);
    EXPECT_EQ(stage.state(), "Run");
    EXPECT_EQ(stage.controller->stateTime(), 0.0f);
    stage.Run(2, 0.25);
    EXPECT_FLOAT_EQ(stage.controller->stateTime(), 0.5f);
}

TEST(AnimationTransitions, DisablingReturnsToTheDefaultStateAndKeepsParameters) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Idle", Clip("Idle", 1, Wrap::Loop))
        .AddState("Wave", Clip("Wave", 1, Wrap::Loop))
        .AddTransition("Idle", "Wave", When::Trigger("wave"));
    stage.controller->SetGraph(graph);
    // Wave isn't the default state, so seeing Idle after the object is switched off proves the
    // reset.
    stage.controller->Play("Wave");
    stage.controller->SetBool("wave", true);  // a trigger is a flag too
    stage.object->SetActive(false);
    // The state returns to the default as soon as the object is inactive, with no frame run. The
    // flag outlives the reset, so the first frame after switching on again takes Idle to Wave.
    EXPECT_EQ(stage.state(), "Idle");
    stage.object->SetActive(true);
    EXPECT_TRUE(stage.controller->IsTriggerSet("wave"));
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.state(), "Wave");
}

TEST(AnimationTransitions, UnscaledControllerRunsWhileTheGameIsPaused) {
    AnimationStage stage;
    SceneObject& overlay = stage.world.CreateObject("Overlay");
    auto& pauseMenu = overlay.AddComponent<AnimationController>();
    pauseMenu.SetUnscaledTime();
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Loop", Clip("Loop", 10, Wrap::Loop));
    stage.controller->SetGraph(graph);
    pauseMenu.SetGraph(graph);
    // With a scale of 0 the ordinary controller gets no time from the four frames, while the
    // unscaled one gets 4 * 0.25 = 1 s. Both were given the same graph, yet each keeps its own
    // state time.
    stage.world.SetTimeScale(0);
    stage.Run(4, 0.25);
    EXPECT_EQ(stage.controller->stateTime(), 0.0f);
    EXPECT_FLOAT_EQ(pauseMenu.stateTime(), 1.0f);
}

TEST(AnimationTransitions, GraphMistakesAreLoggedAndLeftOut) {
    LogCapture capture;
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("A")
        .AddState("B")
        .SetDefaultState("Nope")
        .AddTransition("A", "Missing", When::Trigger("t"))
        .AddTransition("A", "B", When::Int("t", IntTest::Equals, 1));
    // The mistakes are reported here, where the controller named in the messages takes the graph.
    // The default state is set before the transitions but reported last, and the first state, A,
    // takes its place.
    stage.controller->SetGraph(graph);
    EXPECT_EQ(stage.state(), "A");
    EXPECT_EQ(capture.texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "AnimationController on 'Rig': transition 'A' -> 'Missing' names no state of "
                  "layer 'Base'; it is left out",
                  "AnimationController on 'Rig': parameter 't' is used both as a flag and as an "
                  "integer",
                  "AnimationController on 'Rig': default state 'Nope' is not on layer 'Base'; "
                  "starting in 'A'"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AnimationTransitions, AStateLeavingAtItsEndWritesItsLastKeysFirst) {
    // Frames of 0.07 s never land on the end at 0.3 s: the fade must still
    // finish at 1 and the turn at 90 when the state hands over.
    testing::AnimationStage stage;
    auto& tint = stage.object->AddComponent<testing::FakeTint>();
    // Starting at alpha 0 means that the 1 expected at the end has to come from the track.
    tint.SetColor(Color::White().WithAlpha(0));
    AnimationClip fade("FadeIn", 0.3f);
    fade.AddAlphaTrack<testing::FakeTint>("", {{0, 0}, {0.3f, 1}});
    fade.AddRotationTrack("", {{0, {0, 0, 0}}, {0.3f, {0, 0, 90}}});
    AnimationGraph graph;
    // Shown has no clip, so nothing after the hand-over could write the alpha or the rotation and
    // hide a missed last key.
    graph.AddLayer("Base")
        .AddState("FadeIn", std::move(fade))
        .AddState("Shown")
        .AddTransition("FadeIn", "Shown", When::AtEnd());
    stage.controller->SetGraph(graph);
    // Four frames reach 0.28 s, where the alpha is about 0.93 and the turn 84 degrees. The fifth
    // passes the end at 0.35 s and leaves the state; without a final write at 0.3 s those values
    // would stay.
    stage.Run(6, 0.07);
    EXPECT_EQ(stage.state(), "Shown");
    EXPECT_FLOAT_EQ(tint.color().a, 1);
    EXPECT_FLOAT_EQ(stage.object->localEulerAngles().z, 90);
}

}  // namespace
}  // namespace engine
