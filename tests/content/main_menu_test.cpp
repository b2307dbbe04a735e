#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/ui/ui_image.h"
#include "game_run.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

// The game time at which each log line was first written.
class LineTimes {
  public:
    explicit LineTimes(engine::World& world) {
        mSink = engine::Log::AddSink([this, &world](engine::LogLevel, std::string_view text) {
            mTimes.emplace(std::string(text), world.time().time);
        });
    }
    ~LineTimes() { engine::Log::RemoveSink(mSink); }
    double operator[](const std::string& line) const {
        auto it = mTimes.find(line);
        return it == mTimes.end() ? NAN : it->second;
    }

  private:
    int mSink;
    std::map<std::string, double> mTimes;
};

bool Active(engine::World& world, const std::string& name) {
    return world.Find(name) != nullptr;
}

constexpr double kFrame = 1.0 / 60.0;

TEST_F(GameRun, FirstLaunchShowsTheEarphoneMessageThenPlayLeadsToChapter1) {
    LineTimes times(world);
    Start();
    double start = world.time().time;
    EXPECT_TRUE(InOrder(capture.texts(),
                        {"Hello nubo, ver: 0.1.0", "Loading data", "Data file does not exists",
                         "Saving data", "Screen changed from: -1 to: 0", "Starting screen: 0"}));
    EXPECT_TRUE(std::filesystem::exists(folder.SaveFile()));
    EXPECT_TRUE(Active(world, "NewPlayerLayout"));
    EXPECT_FALSE(Active(world, "ReturningPlayerLayout"));

    runner.RunGameSeconds(4.4);
    EXPECT_TRUE(Active(world, "DTEarphoneMessage")) << "shown until 4.5 s";
    EXPECT_TRUE(Active(world, "DTBlackOverlay"));
    runner.RunGameSeconds(0.2);
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    runner.RunGameSeconds(1.0);
    EXPECT_FALSE(Active(world, "DTBlackOverlay")) << "the menu is visible 5.5 s after the start";

    double press = world.time().time + kFrame;
    runner.script().TapElement(runner.now() + kFrame / 2, "PlayButton");
    ASSERT_TRUE(RunUntil("Loading new scene: Chapter1"));
    const std::string finished = "Screen 1 finished, Total game play time: ";
    double finishTime = NAN;
    for (const std::string& line : capture.texts())
        if (line.rfind(finished, 0) == 0) finishTime = times[line];
    EXPECT_NEAR(finishTime - press, 2.0, 1.5 * kFrame);
    EXPECT_NEAR(times["Screen changed from: 0 to: 1"], finishTime, 1e-9);
    EXPECT_NEAR(times["Loading new scene: Chapter1"] - finishTime, 1.0, 1.5 * kFrame);
    EXPECT_GT(finishTime - start, 7.0);
    ASSERT_TRUE(RunUntil("Starting screen: 1"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 1);
}

TEST_F(GameRun, ReturningPlayerContinuesAtTheSavedScreenAndASecondPressDoesNothing) {
    SaveProgress(7);
    Start();
    EXPECT_FALSE(Active(world, "NewPlayerLayout"));
    EXPECT_TRUE(Active(world, "ReturningPlayerLayout"));
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    runner.RunGameSeconds(1.1);
    EXPECT_FALSE(Active(world, "DTBlackOverlay")) << "the menu fades in within 1 s";

    runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
    runner.script().TapElement(runner.now() + 0.3, "ContinueButton");
    runner.script().TapElement(runner.now() + 0.5, "NewGameButton");
    ASSERT_TRUE(RunUntil("Starting screen: 7"));
    EXPECT_EQ(capture.Count("Screen changed from: 0 to: 7"), 1);
    EXPECT_EQ(capture.Count("Replay: no interface element named 'ContinueButton' catches presses"),
              1)
        << "the pressed button stops catching presses";
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 7);
}

TEST_F(GameRun, NewGameStartsAtScreenOne) {
    SaveProgress(9);
    Start();
    runner.RunGameSeconds(1.1);
    runner.script().TapElement(runner.now() + 0.01, "NewGameButton");
    ASSERT_TRUE(RunUntil("Starting screen: 1"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 1);
}

TEST_F(GameRun, DebugScreenStartsAScreenThatReturnsToTheMenuWithoutACheckpoint) {
    SaveProgress(5);
    Start();
    runner.RunGameSeconds(1.1);
    runner.script().TapElement(runner.now() + 0.01, "DTDebugButton");
    runner.script().TapElement(runner.now() + 0.1, "Debug3");
    ASSERT_TRUE(RunUntil("Starting screen: 3"));
    EXPECT_TRUE(manager().debugMode);

    runner.script().TapElement(runner.now() + 0.1, "UICard");
    ASSERT_TRUE(RunUntil("Starting screen: 0"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 5);
}

TEST_F(GameRun, TappingThroughTheCardsOfChapterOneLeadsToChapterTwo) {
    Start();
    runner.RunGameSeconds(5.6);
    runner.script().TapElement(runner.now() + 0.01, "PlayButton");
    for (int screen = 1; screen <= 6; ++screen) {
        ASSERT_TRUE(RunUntil("Starting screen: " + std::to_string(screen))) << screen;
        runner.script().TapElement(runner.now() + 0.1, "UICard");
    }
    ASSERT_TRUE(RunUntil("Starting screen: 7"));
    EXPECT_EQ(world.activeSceneName(), "Chapter2");
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 7);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(GameRun, TappingThroughTheLastCardsReturnsToTheMenu) {
    SaveProgress(9);
    Start();
    runner.RunGameSeconds(1.1);
    runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
    for (int screen = 9; screen <= 13; ++screen) {
        ASSERT_TRUE(RunUntil("Starting screen: " + std::to_string(screen))) << screen;
        runner.script().TapElement(runner.now() + 0.1, "UICard");
    }
    ASSERT_TRUE(RunUntil("Starting screen: 0"));
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 13);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(
        InOrder(capture.texts(), {"Loading new scene: Chapter2", "Loading new scene: Main"}));
}

}  // namespace
}  // namespace content::testing
