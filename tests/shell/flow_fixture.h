#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/my_game_manager.h"
#include "data/temp_data_folder.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/fixture_scenes.h"
#include "shell/screens_manager.h"
#include "shell/service_reset.h"

namespace game::testing {

// True when every line of `expected` appears in `lines`, in this order; other
// lines may come between them (the audio service writes its own).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& line : lines)
        if (at < expected.size() && line == expected[at]) ++at;
    if (at == expected.size()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure()
                   << "missing, in order: \"" << expected[at] << "\"\nlog:\n";
    for (const std::string& line : lines)
        failure << "  " << line << "\n";
    return failure;
}

// A fresh run on the fixture scenes, with its own data folder.
class FlowTest : public ::testing::Test {
  protected:
    explicit FlowTest(Wake wake = Wake::ByKickoff) {
        RegisterFixtureScenes(world.sceneLoader(), wake);
    }

    // Loads a scene at once, as the game does at start-up, and runs its first frame.
    void Start(const std::string& scene) {
        ASSERT_TRUE(world.LoadScene(scene));
        runner.RunFrame();
    }
    ScreensManager& flow() { return *ScreensManager::Instance(); }
    PlayerDataVO::General& general() { return MyGameManager::Instance()->playerData().general; }
    // What the save file holds now.
    PlayerDataVO::General Saved() {
        PlayerDataVO data;
        data.LoadFromStorage();
        return data.general;
    }
    FixtureScreen& Shown() {
        FixtureScreen* screen = ShownScreen(world);
        if (!screen) throw std::runtime_error("no screen is shown");
        return *screen;
    }
    // Runs until screen `index` starts (at most `seconds` of unscaled time).
    bool RunUntilStarted(int index, double seconds = 5) {
        return runner.RunUntilLog("Starting screen: " + std::to_string(index), seconds);
    }

    ServiceReset reset;
    TempDataFolder folder;
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessRunner runner{world};
};

}  // namespace game::testing
