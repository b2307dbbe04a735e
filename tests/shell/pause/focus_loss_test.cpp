/*
 * Checks what a loss of focus does to the pause overlay and to game time, both in a running
 * chapter and at different moments of a scene change. The tests call the overlay's handler
 * directly, then run unscaled time to see whether the game stands still. When focus is lost during
 * a load, the pause must pass to the next scene's overlay, or lapse if that scene has none.
 */
#include <gtest/gtest.h>

#include "pause_fixture.h"

namespace game::testing {
namespace {

using engine::Key;

TEST_F(PauseTest, FocusLossPausesAndOnlyThePlayerResumes) {
    Start("Chapter1");
    pause().OnFocusLost();
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 0);
    // Unscaled seconds go by although the time scale is 0, so a pause that ended by itself would
    // be noticed.
    runner.RunSeconds(1);
    pause().OnFocusLost();  // lost again after coming back
    runner.RunSeconds(1);
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(OverlayState(), "Shown");

    KeyTap(Key::Escape);
    EXPECT_FALSE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(PauseTest, FocusLossDuringTheTransitionHoldsTheSceneChange) {
    Start("Chapter1");
    FinishChapter1();
    runner.RunFrame();
    pause().OnFocusLost();
    // Three seconds would be ample for the one-second wait, but that wait counts game time, which
    // the pause has stopped.
    runner.RunSeconds(3);
    EXPECT_EQ(capture.Count("Loading new scene: Chapter2"), 0);
    EXPECT_EQ(world.activeSceneName(), "Chapter1");

    pause().Resume();
    ASSERT_TRUE(RunUntilStarted(7, 3));
    EXPECT_FALSE(pause().isPaused()) << "the new overlay starts running";
    EXPECT_EQ(world.time().timeScale, 1);
    KeyTap(Key::Escape);
    EXPECT_TRUE(pause().isPaused()) << "one press pauses it";
}

TEST_F(PauseTest, FocusLossWhileTheNextChapterLoadsCarriesThePauseOver) {
    // Screen 7 reads its clips from folder "Screen6". Both clips are needed, since the music and
    // the loop are started together below.
    clips.AddMusic("Screen6");
    AddClip("Screen6", "rain_loop");
    Start("Chapter1");
    FinishChapter1();
    ASSERT_TRUE(runner.RunUntilLog("Loading new scene: Chapter2", 3));
    ASSERT_TRUE(world.sceneLoader().hasPendingLoad());
    // Kept to tell the two overlays apart. Once the scene has changed, the pointer is only
    // compared and not followed.
    PauseMenu* old = &pause();
    old->OnFocusLost();

    // The new scene's first screen starts its music and a loop, as real screens do.
    StartSoundsWith("Starting screen: 7");
    runner.RunFrame();
    ASSERT_EQ(world.activeSceneName(), "Chapter2");
    ASSERT_EQ(flow().currentScreen, 7);
    ASSERT_NE(&pause(), old);
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(audio().sound3IsPaused()) << "the new screen's sounds pause too";
    const double gameTime = world.time().time;
    runner.RunSeconds(1);
    EXPECT_EQ(OverlayState(), "Shown");
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_EQ(music().volume(), 0);

    KeyTap(Key::Escape);
    EXPECT_FALSE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 1);
    // The music comes back gradually, so its volume is read after 0.6 s and not at once.
    runner.RunSeconds(0.6);
    EXPECT_EQ(music().volume(), 1);
}

TEST_F(PauseTest, FocusLossWhileTheMenuLoadsLeavesTheMenuRunning) {
    Start("Chapter2");
    flow().SetScreen(13, false, false);
    Shown().Finish();
    ASSERT_TRUE(runner.RunUntilLog("Loading new scene: Main", 3));
    pause().OnFocusLost();

    ASSERT_TRUE(RunUntilStarted(0, 1));
    // Asks the world directly because pause throws when a scene has no overlay.
    EXPECT_EQ(world.FindFirst<PauseMenu>(), nullptr);
    EXPECT_EQ(world.time().timeScale, 1);
    const double gameTime = world.time().time;
    runner.RunFrames(10);
    EXPECT_GT(world.time().time, gameTime);
}

// Main has no overlay to take up the pause offered during its load. If the offer outlived that
// frame, the next chapter's overlay would pick it up and start paused.
TEST_F(PauseTest, AnOfferedPauseLapsesWithItsFrame) {
    Start("Chapter2");
    flow().SetScreen(13, false, false);
    Shown().Finish();
    ASSERT_TRUE(runner.RunUntilLog("Loading new scene: Main", 3));
    pause().OnFocusLost();
    ASSERT_TRUE(RunUntilStarted(0, 1));

    Shown().Finish();  // on to "Chapter1", whose overlay must start running
    ASSERT_TRUE(RunUntilStarted(1, 3));
    EXPECT_FALSE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 1);
}

}  // namespace
}  // namespace game::testing
