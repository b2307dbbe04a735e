/*
 * Checks the events that animation clips carry: when they fire, in what order and on which
 * receiver. Each test puts clips into the states of an AnimationGraph, hands the graph to the
 * stage's controller with SetGraph and then advances the world with Run. Since one frame may cross
 * several events, whole loops or a hand-over, the expected calls follow from the time covered, not
 * from the number of frames. Results are read from the journal on the stage's object, the captured
 * log, a local list or the pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_fakes.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using testing::AnimationStage;
using testing::EventJournal;
using testing::NotingClip;
using Calls = std::vector<std::string>;

// Each row must cover the same 2.625 s, as 25 x 0.105 does, because one expected list and one end
// time serve them all.
struct Split {
    const char* name;
    int frames;
    double step;
};

// A once clip that hands over at its end to a loop: every event of both,
// across the hand-over and three wraps, whatever the frames.
TEST(AnimationEvents, FireOncePerCrossingInOrderWhateverTheFrameSteps) {
    // 0.125 lands exactly on every event time; the others fall in between.
    const Split splits[] = {{"1 x 2.625", 1, 2.625},
                            {"21 x 0.125", 21, 0.125},
                            {"25 x 0.105", 25, 0.105},
                            {"3 x 0.875", 3, 0.875},
                            {"7 x 0.375", 7, 0.375}};
    for (const Split& split : splits) {
        SCOPED_TRACE(split.name);
        AnimationStage stage;
        AnimationGraph graph;
        graph.AddLayer("Base")
            .AddState("Intro",
                      NotingClip("Intro", 1, Wrap::Once, {{0, "I0"}, {0.5f, "I.5"}, {1, "I1"}}))
            .AddState("Idle",
                      NotingClip("Idle", 0.5f, Wrap::Loop, {{0.25f, "L.25"}, {0.5f, "L.5"}}))
            .AddTransition("Intro", "Idle");
        stage.controller->SetGraph(graph);

        stage.Run(split.frames, split.step);
        // Intro takes the first second, so Idle's events fall at 1.25, 1.5, 1.75, 2, 2.25 and 2.5
        // s of the run. I1 sits on the very end of Intro, and the hand-over must not swallow it.
        EXPECT_EQ(stage.journal->calls,
                  (Calls{"I0", "I.5", "I1", "L.25", "L.5", "L.25", "L.5", "L.25", "L.5"}));
        EXPECT_EQ(stage.state(), "Idle");
        // 2.625 - 1 - 3 x 0.5 leaves 0.125 s: time left over at the hand-over and at each wrap is
        // carried on, not dropped.
        EXPECT_NEAR(stage.controller->stateTime(), 0.125f, 1e-5f);
    }
}

TEST(AnimationEvents, LongStepOverAOnceClipFiresEachEventOnceAndNeverAgain) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState(
        "Wave", NotingClip("Wave", 1, Wrap::Once, {{0.2f, "a"}, {0.5f, "b"}, {1, "c"}}));
    stage.controller->SetGraph(graph);
    stage.Run(1, 5.0);
    EXPECT_EQ(stage.journal->calls, (Calls{"a", "b", "c"}));
    stage.Run(3, 1.0);
    EXPECT_EQ(stage.journal->calls, (Calls{"a", "b", "c"}));

    stage.controller->Play("Wave");  // entering again plays them again
    stage.Run(1, 0.3);
    EXPECT_EQ(stage.journal->calls, (Calls{"a", "b", "c", "a"}));
}

TEST(AnimationEvents, LongStepOverALoopFiresEachEventOncePerLoop) {
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState(
        "Spin", NotingClip("Spin", 0.25f, Wrap::Loop, {{0, "top"}, {0.1f, "x"}}));
    stage.controller->SetGraph(graph);
    stage.Run(1, 1.15);  // four whole loops and 0.15 s of a fifth
    Calls expected;
    // 1.15 s is 4 x 0.25 + 0.15, and 0.15 is past x at 0.1, so the fifth loop gives both calls
    // too. The event at time 0 fires on entry and again at each wrap.
    for (int loop = 0; loop < 5; ++loop)
        expected.insert(expected.end(), {"top", "x"});
    EXPECT_EQ(stage.journal->calls, expected);
}

TEST(AnimationEvents, CallTypedOperationsWithArgumentsAndStartRoutines) {
    AnimationStage stage;
    AnimationClip clip("Faucet", 1);
    clip.AddEvent<EventJournal>(0.1f, &EventJournal::Turn, -1)
        .AddEvent<EventJournal>(0.2f, &EventJournal::NoteLater, std::string("later"))
        .AddEvent<EventJournal>(0.3f, &EventJournal::Turn, 1);
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Faucet", std::move(clip));
    stage.controller->SetGraph(graph);
    stage.Run(1, 0.5);
    // The frame also crosses 0.2 and starts NoteLater, but that routine waits half a second before
    // it writes. The event at 0.3 does not wait for it.
    EXPECT_EQ(stage.journal->calls, (Calls{"turn -1", "turn 1"}));
    stage.Run(1, 0.5);
    EXPECT_EQ(stage.journal->calls, (Calls{"turn -1", "turn 1", "later"}));
}

// Never added to the stage's object, so an event aimed at it has no receiver. Its namespace and
// name are part of the warning text expected below, so renaming or moving it changes that text.
class Bystander : public Behaviour {
  public:
    void Wave() {}
};

TEST(AnimationEvents, MissingReceiverLogsOneWarningAndTheRestStillFire) {
    LogCapture capture;
    AnimationStage stage;
    AnimationClip clip("Loop", 0.5f, Wrap::Loop);
    clip.AddEvent<Bystander>(0.1f, &Bystander::Wave)
        .AddEvent<EventJournal>(0.2f, &EventJournal::Note, std::string("here"));
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Loop", std::move(clip));
    stage.controller->SetGraph(graph);
    // Four whole loops: both events are crossed four times, yet the one without a receiver warns
    // only once.
    stage.Run(4, 0.5);
    EXPECT_EQ(stage.journal->calls.size(), 4u);
    EXPECT_EQ(capture.texts(LogLevel::Warning),
              (Calls{"AnimationController on 'Rig', clip 'Loop': the event at 0.1 s finds no "
                     "engine::(anonymous namespace)::Bystander on the object"}));
}

TEST(AnimationEvents, EventOutsideTheClipMovesToItsEndWithAWarning) {
    LogCapture capture;
    AnimationStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Short", NotingClip("Short", 1, Wrap::Once, {{2.5f, "late"}}));
    // Checked before SetGraph, since building the clip is enough to raise the warning; the capture
    // has to exist by then.
    EXPECT_EQ(capture.texts(LogLevel::Warning),
              (Calls{"Animation clip 'Short': event at 2.5 s lies outside its length 1 s; moved "
                     "to 1 s"}));
    stage.controller->SetGraph(graph);
    stage.Run(1, 0.9);
    EXPECT_TRUE(stage.journal->calls.empty());
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.journal->calls, (Calls{"late"}));
}

// Destroys its own object from an event.
class SelfDestructor : public Behaviour {
  public:
    void Go() { world().Destroy(&sceneObject()); }
};

TEST(AnimationEvents, EventsAfterOneThatDestroysTheObjectLapse) {
    AnimationStage stage;
    stage.object->AddComponent<SelfDestructor>();
    // The journal goes with the object, so the calls are kept in a list outside it.
    std::vector<std::string> seen;
    AnimationClip clip("Boom", 1);
    auto note = [&seen](std::string what) {
        return [&seen, what](SceneObject&) {
            seen.push_back(what);
            return true;
        };
    };
    clip.AddEvent(0.1f, "before", note("before"))
        .AddEvent<SelfDestructor>(0.2f, &SelfDestructor::Go)
        .AddEvent(0.3f, "after", note("after"));
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Boom", std::move(clip));
    stage.controller->SetGraph(graph);
    // stage.object is a plain pointer that nothing resets; the Ref tells whether the object is
    // still there.
    Ref<SceneObject> object(stage.object);
    // One frame crosses 0.1, 0.2 and 0.3, so the destruction comes in the middle of its events.
    stage.Run(1, 1.0);
    EXPECT_EQ(seen, (Calls{"before"}));
    EXPECT_FALSE(object);
    stage.Run(2, 1.0);
}

// An event that plays the next clip (a walk that ends by opening a view
// which fades in) shows that clip's first pose in the same frame: never one
// frame of the object as it stood before, at full alpha and no zoom.
TEST(AnimationEvents, AClipAnEventPlaysPosesInTheSameFrame) {
    AnimationStage stage;
    SceneObject& view = stage.world.CreateObject("View", stage.object);
    auto& tint = view.AddComponent<testing::FakeTint>();
    AnimationClip walk("Walk", 0.5f);
    walk.AddPositionTrack("", {{0, {0, 0, 0}}, {0.5f, {4, 0, 0}}});
    AnimationController* controller = stage.controller;
    walk.AddEvent(0.5f, "the screen", [controller](SceneObject&) {
        controller->Play("Look");
        return true;
    });
    AnimationClip look("Look", 1);
    look.AddScaleTrack("View", {{0, {1.15f, 1.15f, 1}}, {0.35f, {1, 1, 1}}})
        .AddAlphaTrack<testing::FakeTint>("View", {{0, 0}, {0.3f, 1}});
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Walk", std::move(walk)).AddState("Look", std::move(look));
    graph.AddLayer("Idle").AddState("Still");
    controller->SetGraph(graph);

    stage.Run(1, 0.25);
    EXPECT_EQ(view.localScale(), (Vec3{1, 1, 1}));
    stage.Run(1, 0.25);  // the walk ends; its event plays the look
    EXPECT_EQ(stage.state(), "Look");
    // Look has no position track, so nothing moves the object back.
    EXPECT_EQ(stage.object->localPosition(), (Vec3{4, 0, 0})) << "the walk's last pose stays";
    EXPECT_EQ(view.localScale(), (Vec3{1.15f, 1.15f, 1}));
    EXPECT_EQ(tint.color().a, 0);
    stage.Run(1, 0.15);  // and moves on from there
    // 0.15 s into Look, alpha is 0.15 / 0.3 = 0.5, and the scale has gone 0.15 / 0.35 of the way
    // from 1.15 to 1, about 1.086.
    EXPECT_NEAR(tint.color().a, 0.5f, 1e-4);
    EXPECT_NEAR(view.localScale().x, 1.15f - 0.15f * 0.15f / 0.35f, 1e-4);
}

}  // namespace
}  // namespace engine
