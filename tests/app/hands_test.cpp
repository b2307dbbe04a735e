/*
 * Plays taps, drags, holds and key presses through Hands and checks the input they produce frame
 * by frame. Time is simulated: each Frame() moves `now` on by a chosen step, opens a new input
 * frame and lets Feed() add what is due. A gesture is therefore only asked for in a test and
 * unfolds over the Frame() calls that follow.
 */
#include "app/autoplay/hands.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace app::autoplay {
namespace {

using Kind = engine::PointerInput::Kind;

// Runs frames of `step` seconds and keeps each frame's pointer events.
class HandsTest : public ::testing::Test {
  protected:
    std::vector<engine::PointerInput> Frame(double step = 1.0 / 60) {
        now += step;
        // Has to come before Feed(), so that the returned events belong to this step alone.
        input().BeginFrame();
        hands.Feed(now, input());
        return input().pointerEvents();
    }
    engine::Input& input() { return world.input(); }

    // Declared before `hands`, which is built from it and must be destroyed first.
    engine::World world;
    Hands hands{world};
    double now = 0;
};

TEST_F(HandsTest, ATapGoesDownInOneFrameAndUpInTheNext) {
    Frame();
    ASSERT_TRUE(hands.TapAt({100, 200}));
    EXPECT_FALSE(hands.TapAt({5, 5})) << "one gesture at a time";
    auto down = Frame();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::Down);
    auto up = Frame();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::Up);
    // Still the first tap's position, so the refused one changed nothing.
    EXPECT_EQ(up[0].position.x, 100);
    EXPECT_TRUE(hands.idle());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(HandsTest, ADragMovesAsTimePassesWhateverTheFrameSteps) {
    // The one-second drag takes about 60 frames, then about 4, and finally less than a single
    // frame.
    for (double step : {1.0 / 60, 0.25, 2.0}) {
        Frame();
        ASSERT_TRUE(hands.Drag({0, 0}, {100, 0}, 1.0));
        std::vector<engine::PointerInput> all;
        // The limit of 400 frames ends the loop if the drag never does.
        for (int i = 0; i < 400 && !hands.idle(); ++i)
            for (auto& e : Frame(step))
                all.push_back(e);
        ASSERT_GE(all.size(), 3u) << "step " << step;
        EXPECT_EQ(all.front().kind, Kind::Down);
        EXPECT_EQ(all.back().kind, Kind::Up);
        EXPECT_FLOAT_EQ(all.back().position.x, 100) << "step " << step;
        float last = 0;
        for (auto& e : all) {
            EXPECT_GE(e.position.x, last) << "moves only forward";
            last = e.position.x;
        }
    }
}

TEST_F(HandsTest, AHoldLetsGoAfterItsTimeAndAnOpenHoldOnRelease) {
    Frame();
    ASSERT_TRUE(hands.TapAt({1, 1}));  // a finished tap first
    Frame();
    Frame();
    // With false as the last argument the hold has no end of its own, despite its duration of 0.
    ASSERT_TRUE(hands.Drag({10, 10}, {10, 10}, 0, false));
    Frame();
    EXPECT_TRUE(hands.pressing());
    // Two seconds of frames, in which an event while the pointer is still pressed fails the test.
    for (int i = 0; i < 120; ++i)
        EXPECT_TRUE(Frame().empty() || !hands.pressing());
    EXPECT_TRUE(hands.pressing()) << "an open hold stays down";
    hands.Release();
    auto up = Frame();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::Up);
}

TEST_F(HandsTest, KeysTapForOneFrameOrHoldForTheirTime) {
    Frame();
    hands.TapKey(engine::Key::Space);
    // The key is down at once, before another frame is fed.
    EXPECT_TRUE(input().GetKeyDown(engine::Key::Space));
    Frame();
    EXPECT_FALSE(input().GetKey(engine::Key::Space));
    hands.HoldKey(engine::Key::Up, 0.5);
    Frame(0.25);
    EXPECT_TRUE(input().GetKey(engine::Key::Up));
    // 0.25 + 0.3 = 0.55 s, just past the 0.5 s asked for.
    Frame(0.3);
    EXPECT_FALSE(input().GetKey(engine::Key::Up));
}

}  // namespace
}  // namespace app::autoplay
