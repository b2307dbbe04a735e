/*
 * Drives ScreenStarter after each frame of a menu run until the log shows screen 8 starting, then
 * checks debug mode, the active scene and the untouched progress.
 */
#include "app/start_screen.h"

#include <gtest/gtest.h>

#include "content/game_run.h"

namespace app {
namespace {

using content::testing::GameRun;

TEST_F(GameRun, ScreenStarterStartsTheScreenInDebugModeOnceTheMenuIsUp) {
    SaveProgress(5);
    ASSERT_TRUE(world.LoadScene("Main"));
    ScreenStarter starter(8);
    bool started = false;
    // Gives up after 600 frames, so a starter that never acts fails the assert below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 10 && !started; ++frame) {
        runner.RunFrame();
        starter.AfterFrame(world);
        started = capture.Contains("Starting screen: 8");
    }
    ASSERT_TRUE(started);
    EXPECT_TRUE(capture.Contains("Starting screen: 0")) << "through the menu, as a tester would";
    EXPECT_TRUE(starter.done());
    EXPECT_TRUE(manager().debugMode) << "so it comes back to the menu when it ends";
    EXPECT_EQ(world.activeSceneName(), "Chapter2");
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 5) << "no checkpoint";
}

}  // namespace
}  // namespace app
