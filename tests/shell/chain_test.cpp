/*
 * Plays the game from screen 0 to screen 13 by finishing whichever screen is shown, and works out
 * beforehand which log lines each finish should cause. The loop checks the save file and the
 * active scene after each step, while the collected lines are compared with the captured log once,
 * at the end. The two helpers restate the scene borders and the time format here, so the
 * expectation does not lean on the flow's own answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app_services/application.h"
#include "shell/flow_fixture.h"

namespace game::testing {
namespace {

// Screens 1 to 6 share a scene and 7 to 13 the next, so a step from 6 to 7 crosses a border and
// one from 5 to 6 does not.
std::string SceneOf(int screen) {
    if (screen == 0) return "Main";
    return screen <= 6 ? "Chapter1" : "Chapter2";
}

// Three halves give "1.5" and four give "2", without a trailing ".0".
std::string Seconds(int halves) {
    return halves % 2 == 0 ? std::to_string(halves / 2) : std::to_string(halves / 2) + ".5";
}

// The whole story, menu to park and back, headless: half a second of play on
// each screen, a save at every finish, a scene load at each chapter border.
TEST_F(FlowTest, TheWholeChainRunsAndComesBackToTheMenu) {
    Start("Main");
    std::vector<std::string> expected;
    int halves = 0;
    for (int screen = 0; screen <= 13; ++screen) {
        ASSERT_EQ(Shown().screenIndex(), screen);
        runner.RunGameSeconds(0.5);
        Shown().Finish();
        ++halves;

        const FinishValues values = ChainFinish(screen);
        // A next of -1 means the following screen.
        const int next = values.next == -1 ? screen + 1 : values.next;
        // The log counts screens from one: index 0 prints as "Screen 1".
        expected.push_back("Screen " + std::to_string(screen + 1) +
                           " finished, Total game play time: " + Seconds(halves) + " sec ");
        expected.push_back("Saving data");
        if (SceneOf(next) != SceneOf(screen)) {
            expected.push_back("Screen changed from: " + std::to_string(screen) +
                               " to: " + std::to_string(next));
            expected.push_back("Loading new scene: " + SceneOf(next));
            expected.push_back("Loading scene finished (0 sec) . screenIndex: " +
                               std::to_string(next) + ", sceneName: " + SceneOf(next));
            // A scene change is logged twice, first as 6 to 7, then as -1 to 7 once the new scene
            // has loaded.
            expected.push_back("Screen changed from: -1 to: " + std::to_string(next));
        } else {
            expected.push_back("Screen changed from: " + std::to_string(screen) +
                               " to: " + std::to_string(next));
        }
        expected.push_back("Starting screen: " + std::to_string(next));
        // A change within the scene is immediate; a scene change takes a few frames.
        if (flow().currentScreen != next) {
            ASSERT_TRUE(RunUntilStarted(next, 3)) << "after screen " << screen;
        }

        // The park leads to screen 0, which must not overwrite the checkpoint, so 13 stays.
        EXPECT_EQ(Saved().lastScreenPlayed, screen == 13 ? 13 : next) << "after screen " << screen;
        // Multiples of 0.5 are exact in a float, so plain equality holds.
        EXPECT_EQ(Saved().totalGameTimePlayed, 0.5f * halves);
        EXPECT_EQ(world.activeSceneName(), SceneOf(next));
    }
    EXPECT_TRUE(InOrder(capture.texts(), expected));
    EXPECT_EQ(Shown().screenIndex(), 0);
    for (const char* scene : {"Main", "Chapter1", "Chapter2"})
        EXPECT_EQ(capture.Count(std::string("Loading new scene: ") + scene), 1);
    for (int screen = 0; screen <= 13; ++screen)
        EXPECT_EQ(capture.Count("Unloading screen: Screen" + std::to_string(screen)), 1);
    // Four greetings: the start in the menu and the three scene changes.
    EXPECT_EQ(capture.Count("Hello nubo, ver: " + std::string(engine::Application::Version())), 4);
    EXPECT_EQ(capture.Count("[Singleton] An instance of ScreensManager is needed in the scene, so "
                            "'(singleton) ScreensManager' was created and will be kept across "
                            "scene loads."),
              1);
    EXPECT_EQ(WarningsBesideMissingSounds(capture), std::vector<std::string>{});
    EXPECT_EQ(capture.texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
