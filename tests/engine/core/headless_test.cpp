/*
 * Drives a World or an Input without a window, from a script of timed keys, taps and drags.
 * HeadlessRunner steps the world and feeds it the script; the tests that need exact frame times
 * call InputScript::Feed themselves, after Input::BeginFrame. In the recorded events, pointer kind
 * 0 is a press, 1 a move and 2 a release.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Writes down the input seen in each update, in a fixed order: the three keys first, then the
// pointer events. Other keys go unnoticed.
class KeyWatcher : public Behaviour {
  public:
    std::vector<std::string> seen;
    void OnUpdate() override {
        for (Key key : {Key::Escape, Key::Space, Key::Left}) {
            if (world().input().GetKeyDown(key))
                seen.push_back(std::string(Input::KeyName(key)) + " down");
            if (world().input().GetKeyUp(key))
                seen.push_back(std::string(Input::KeyName(key)) + " up");
        }
        for (const PointerInput& p : world().input().pointerEvents())
            seen.push_back("pointer " + std::to_string(static_cast<int>(p.kind)) + " " +
                           std::to_string(static_cast<int>(p.position.x)));
    }
};

TEST(Headless, ScriptedKeysAndTapsArriveInTheirFrames) {
    World world;
    world.CreateScene("Test");
    auto& watcher = world.CreateObject("W").AddComponent<KeyWatcher>();
    HeadlessRunner runner(world);
    runner.script().KeyTap(0.5, Key::Escape).Tap(1.0, {100, 200});
    runner.RunSeconds(0.5);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"Escape down"}));
    runner.RunFrame();
    EXPECT_EQ(watcher.seen.back(), "Escape up");
    // The runs add up to 30 + 1 + 30 = 61 frames of 1/60 s. The tap at 1.0 s falls on frame 60,
    // which leaves one more frame for its release.
    runner.RunSeconds(0.5);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"Escape down", "Escape up", "pointer 0 100",
                                                      "pointer 2 100"}));
}

TEST(Headless, TapOnUnknownElementLogsAndGoesOn) {
    LogCapture capture;
    World world;
    world.CreateScene("Test");
    HeadlessRunner runner(world);
    // The key tap comes after the failed one, so finished() below shows that the script went on
    // past it.
    runner.script().TapElement(0.1, "Nothing").KeyTap(0.2, Key::Space);
    runner.RunSeconds(0.5);
    EXPECT_TRUE(capture.Contains("Replay: no interface element named 'Nothing' catches presses"));
    EXPECT_TRUE(runner.script().finished());
}

TEST(Headless, ATapOnANamedElementPressesAndReleasesAtItsDisplayPoint) {
    Input input;
    input.SetElementLocator([](const std::string& name) -> std::optional<Vec2> {
        if (name == "Play") return Vec2{300, 200};
        return std::nullopt;
    });
    InputScript script;
    script.TapElement(1.0, "Play");
    // The locator already answers in display points, so its result must not pass through this
    // conversion. Points of (150, 100) would mean that it had.
    auto halve = [](Vec2 p) { return p * 0.5f; };  // a display half the design size
    std::vector<Vec2> points;
    for (double now : {1.0, 1.1}) {
        input.BeginFrame();
        script.Feed(now, input, halve);
        for (const PointerInput& p : input.pointerEvents())
            points.push_back(p.position);
    }
    EXPECT_EQ(points, (std::vector<Vec2>{{300, 200}, {300, 200}}));
}

// Gives each event as kind@x. BeginFrame has to come before Feed, or the events of the frame
// before would be collected again. The Input is new in each call while the script keeps its place,
// so a test may call this repeatedly to play one script in parts.
std::vector<std::string> FeedAt(InputScript& script, const std::vector<double>& times) {
    Input input;
    std::vector<std::string> events;
    for (double now : times) {
        input.BeginFrame();
        script.Feed(now, input);
        for (const PointerInput& p : input.pointerEvents())
            events.push_back(std::to_string(static_cast<int>(p.kind)) + "@" +
                             std::to_string(static_cast<int>(p.position.x)));
    }
    return events;
}

// One move per frame, to where the drag is at that frame's time, whatever the
// frame steps and however long the drag: nothing is queued ahead.
TEST(Headless, ADragMovesEachFrameToWhereItIsThen) {
    InputScript script;
    script.Drag(1.0, {0, 0}, {100, 0}, 1.0);
    // At 1.25 s a quarter of the one-second drag is over, so the pointer is at 25. Nothing happens
    // at 0.5 s, before the start, nor after the release.
    EXPECT_EQ(FeedAt(script, {0.5, 1.0, 1.25, 1.75, 2.0, 2.1, 2.2}),
              (std::vector<std::string>{"0@0", "1@0", "1@25", "1@75", "1@100", "2@100"}));
    EXPECT_TRUE(script.finished());

    InputScript day;  // a drag of ten million seconds is one step, not ten million
    day.Drag(0, {0, 0}, {1000, 0}, 1e7);
    // After 1e6 of 1e7 seconds a tenth of the way is done: 100 of 1000.
    EXPECT_EQ(FeedAt(day, {0.0, 1e6}), (std::vector<std::string>{"0@0", "1@0", "1@100"}));
    EXPECT_FALSE(day.finished());

    InputScript broken;  // a duration that is not a number is none
    broken.Drag(0, {0, 0}, {10, 0}, std::nan(""));
    EXPECT_EQ(FeedAt(broken, {0.0, 0.1}), (std::vector<std::string>{"0@0", "1@10", "2@10"}));
}

// Steps added in any order play in the order of their times, ties in the
// order they were added, also when added while the script plays.
TEST(Headless, StepsPlayInTheOrderOfTheirTimes) {
    InputScript script;
    // Added from last to first, so playing them in the order of adding would give 9 down to 0.
    for (int i = 9; i >= 0; --i)
        script.Move(i * 0.1, {static_cast<float>(i), 0});
    // Has the same time as the move to 5 (5 * 0.1), which was added before it, so "1@5" comes
    // ahead of "0@50".
    script.Press(0.5, {50, 0});
    std::vector<std::string> events = FeedAt(script, {0.45});
    script.Release(0.2, {99, 0});  // late: due at once
    script.Move(0.55, {55, 0});
    // Feeding 0.5 gives the late release first, then the tied move and press. Feeding 1.0 gives
    // the rest, with the move at 0.55 slotted in before the one at 0.6.
    std::vector<std::string> rest = FeedAt(script, {0.5, 1.0});
    events.insert(events.end(), rest.begin(), rest.end());
    EXPECT_EQ(events, (std::vector<std::string>{"1@0", "1@1", "1@2", "1@3", "1@4", "2@99", "1@5",
                                                "0@50", "1@55", "1@6", "1@7", "1@8", "1@9"}));
}

TEST(Headless, RunUntilLogStopsAtTheLine) {
    World world;
    world.CreateScene("Test");
    class Speaker : public Behaviour {
        void OnUpdate() override {
            if (world().time().frameCount == 30) Log::Info("half a second");
        }
    };
    world.CreateObject("S").AddComponent<Speaker>();
    LogCapture capture;
    HeadlessRunner runner(world);
    EXPECT_TRUE(runner.RunUntilLog("half a second", 2.0));
    // Frame 30 is half a second at 1/60 s a frame: the run stops there and does not use up its
    // limit of 2 s.
    EXPECT_EQ(world.time().frameCount, 30);
    // The text never comes, so the run gives up after its half second and returns false.
    EXPECT_FALSE(runner.RunUntilLog("never", 0.5));
}

TEST(Headless, GameTimeIsFrameCountTimesStep) {
    World world;
    world.CreateScene("Test");
    HeadlessRunner runner(world);
    runner.RunFrames(600);
    EXPECT_NEAR(world.time().time, 10.0, 1e-9);
    world.SetTimeScale(0);
    runner.RunFrames(60);
    EXPECT_NEAR(world.time().time, 10.0, 1e-9);
    // The 60 frames run at time scale 0 still add one second of unscaled time.
    EXPECT_NEAR(world.time().unscaledTime, 11.0, 1e-9);
}

}  // namespace
}  // namespace engine
