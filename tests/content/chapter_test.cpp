/*
 * Checks pausing in the first chapter, by key and by button, and both ways out of the pause:
 * resuming, and going back to the main menu with the reached screen still saved.
 */
#include <gtest/gtest.h>

#include "game_run.h"

namespace content::testing {
namespace {

// Into "Chapter1" through the menu's play button.
class ChapterRun : public GameRun {
  protected:
    void EnterChapter1() {
        Start();
        runner.RunGameSeconds(5.6);
        runner.script().TapElement(runner.now() + 0.01, "PlayButton");
        ASSERT_TRUE(RunUntil("Starting screen: 1"));
    }
};

TEST_F(ChapterRun, EscapePausesTheChapterAndResumes) {
    EnterChapter1();
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    runner.RunSeconds(0.5);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    double held = world.time().time;
    // The runner goes on for a second while the world's clock must not move at all, hence the
    // exact comparison.
    runner.RunSeconds(1.0);
    EXPECT_DOUBLE_EQ(world.time().time, held) << "game time stands still while paused";
    runner.script().TapElement(runner.now() + 0.01, "ResumeButton");
    runner.RunSeconds(0.5);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(ChapterRun, ThePauseButtonAndMainMenuLeadBackToTheMenuWithTheCheckpointKept) {
    EnterChapter1();
    runner.script().TapElement(runner.now() + 0.01, "PauseButton");
    // Both taps are scheduled before any frame runs. The later time gives the pause menu 0.8 s to
    // appear before its button is tapped.
    runner.script().TapElement(runner.now() + 0.8, "MainMenuButton");
    ASSERT_TRUE(RunUntil("Starting screen: 0"));
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 1);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
