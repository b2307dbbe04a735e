/*
 * Tests coroutines that a behaviour starts and the World resumes as its frames are stepped.
 * StartRoutine runs a routine up to its first wait; each Step then moves time on and resumes those
 * whose wait is over. The routines write to a shared journal, so most tests compare the order of
 * its entries. The routines are lambdas kept in named variables, because a coroutine reaches its
 * captures through the lambda object, which must outlive it.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "test_behaviours.h"

namespace engine {
namespace {

using testing::Host;
using testing::JournalBehaviour;

// The journal is declared before the world and so destroyed after it: anything that writes an
// entry while the world is torn down still finds it. The world owns object and host; the pointers
// here only refer to them.
struct RoutineFixture : ::testing::Test {
    std::vector<std::string> journal;
    World world;
    SceneObject* object = nullptr;
    Host* host = nullptr;

    void SetUp() override {
        world.CreateScene("Test");
        object = &world.CreateObject("Host");
        host = &object->AddComponent<Host>();
    }
    void Note(std::string text) { journal.push_back(std::move(text)); }
};

TEST_F(RoutineFixture, FirstStepRunsAtOnceAndPhasesComeInFrameOrder) {
    object->AddComponent<JournalBehaviour>(journal, "b");
    // Drops whatever was noted while the behaviour was being added, so that only the frame's own
    // entries are compared.
    journal.clear();
    auto routine = [this]() -> Routine {
        Note("first");
        co_await NextFrame();
        Note("next-frame");
        co_await EndOfFrame();
        Note("end-of-frame");
    };
    host->StartRoutine(routine());
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    // The callback stands in for drawing. It must run after the late updates and before routines
    // waiting for the end of the frame.
    world.Step(0.1f, [this] { Note("draw"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "b:start", "b:update", "next-frame",
                                                 "b:late", "draw", "end-of-frame"}));
}

TEST_F(RoutineFixture, RoutinesResumeInStartOrder) {
    // The name is taken by value and so copied into the coroutine's frame. A reference to the
    // caller's temporary string would dangle after the first wait.
    auto named = [this](std::string name) -> Routine {
        co_await Seconds(0.5f);
        Note(name);
    };
    host->StartRoutine(named("one"));
    host->StartRoutine(named("two"));
    host->StartRoutine(named("three"));
    world.Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(RoutineFixture, SecondsWaitHoldsWhileTimeScaleIsZero) {
    auto wait = [this]() -> Routine {
        co_await Seconds(1.0f);
        Note("done");
    };
    host->StartRoutine(wait());
    world.Step(0.5f);
    world.SetTimeScale(0);
    // These steps add no scaled time, so the wait stays at 0.5 of its 1.0 s and needs just one
    // more half second afterwards.
    for (int i = 0; i < 10; ++i)
        world.Step(0.5f);
    EXPECT_TRUE(journal.empty());
    world.SetTimeScale(1);
    world.Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineFixture, UnscaledWaitRunsOnWhilePaused) {
    auto wait = [this]() -> Routine {
        co_await UnscaledSeconds(1.0f);
        Note("done");
    };
    world.SetTimeScale(0);
    host->StartRoutine(wait());
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

// The same waits reach the same state whatever the split of the frames.
TEST_F(RoutineFixture, LongFramesCarryTheLeftoverTime) {
    struct Split {
        int frames;
        float step;
    };
    // The three waits take 0.9 s in all. In the single frame of 1.0 s, the first leaves 0.7 s over
    // and the second 0.4 s. Unless that time is passed on to the next wait, only one tick would
    // come.
    for (Split split : {Split{1, 1.0f}, Split{10, 0.1f}, Split{3, 0.4f}, Split{60, 1.0f / 60}}) {
        World local;
        local.CreateScene("Split");
        Host& h = local.CreateObject("H").AddComponent<Host>();
        std::vector<double> ticks;
        auto ticker = [&]() -> Routine {
            for (int i = 0; i < 3; ++i) {
                co_await Seconds(0.3f);
                ticks.push_back(i);
            }
        };
        h.StartRoutine(ticker());
        for (int i = 0; i < split.frames; ++i)
            local.Step(split.step);
        EXPECT_EQ(ticks.size(), 3u) << split.frames << " x " << split.step;
    }
}

// 1.2f is a little more than 1.2; the wait still ends on the 72nd frame of 1/60 s.
TEST_F(RoutineFixture, FloatWaitsEndOnTheFrameTheirDecimalValueGives) {
    std::vector<std::int64_t> frames;
    auto wait = [&]() -> Routine {
        co_await Seconds(1.2f);
        frames.push_back(world.time().frameCount);
        co_await Seconds(0.8f);
        frames.push_back(world.time().frameCount);
    };
    host->StartRoutine(wait());
    for (int i = 0; i < 130; ++i)
        world.Step(1.0 / 60.0);
    // 1.2 s is 72 frames, and 0.8 s is 48 more: 120. Both waits have to end exactly on a frame,
    // without slipping to the next through rounding.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{72, 120}));
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItToItsEnd) {
    auto inner = [this]() -> Routine {
        Note("inner start");
        co_await Seconds(0.2f);
        Note("inner end");
    };
    // Captures inner by copy, so the lambda behind the awaited routine lives as long as outer
    // does.
    auto outer = [this, inner]() -> Routine {
        co_await inner();
        Note("outer end");
    };
    RoutineHandle handle = host->StartRoutine(outer());
    EXPECT_TRUE(handle.running());
    world.Step(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(handle) << "a handle keeps holding its routine after it ended";
}

TEST_F(RoutineFixture, StoppingARoutineStopsTheRoutineItAwaits) {
    // A local of this type is destroyed with the coroutine's frame, so its entry shows when the
    // frame is released.
    struct Probe {
        std::vector<std::string>* journal;
        ~Probe() { journal->push_back("inner frame gone"); }
    };
    auto inner = [this]() -> Routine {
        Probe probe{&journal};
        co_await Seconds(1.0f);
        Note("inner end");
    };
    auto outer = [this, inner]() -> Routine {
        co_await inner();
        Note("outer end");
    };
    RoutineHandle handle = host->StartRoutine(outer());
    host->StopRoutine(handle);
    // Checked before any Step: stopping the outer routine has to release the awaited one at once,
    // not on a later frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"inner frame gone"}));
    world.Step(2.0f);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineFixture, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    auto forever = [this](std::string name) -> Routine {
        while (true) {
            co_await NextFrame();
            Note(name);
        }
    };
    RoutineHandle a = host->StartRoutine(forever("a"));
    // Stops the routine before its first frame, and making the object active again does not bring
    // it back, so "a" never reaches the journal.
    object->SetActive(false);
    EXPECT_FALSE(a.running());
    object->SetActive(true);
    RoutineHandle b = host->StartRoutine(forever("b"));
    world.Step(0.1f);
    world.Destroy(object);
    // Destroying the object ends the routine straight away, without waiting for the next Step. Its
    // one entry comes from the step before.
    EXPECT_FALSE(b.running());
    world.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(RoutineFixture, StartOnInactiveObjectGivesEmptyHandle) {
    object->SetActive(false);
    // The co_return is what makes this lambda a coroutine, although it does nothing.
    auto nothing = []() -> Routine { co_return; };
    RoutineHandle handle = host->StartRoutine(nothing());
    EXPECT_FALSE(handle);
    RoutineHandle none;
    EXPECT_FALSE(none);
}

TEST_F(RoutineFixture, ARoutineMayStopItself) {
    RoutineHandle self;
    auto routine = [&]() -> Routine {
        // Needed before self is used: the first part runs inside StartRoutine, when self has not
        // been assigned yet.
        co_await NextFrame();
        host->StopRoutine(self);
        // Stopping itself does not cut the routine off in mid-run. It goes on to its next co_await
        // and is not resumed after that.
        Note("after stop");
        co_await NextFrame();
        Note("never");
    };
    self = host->StartRoutine(routine());
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(self.running());
}

}  // namespace
}  // namespace engine
