#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/scene_list.h"
#include "data/my_game_manager.h"
#include "data/player_data_vo.h"
#include "data/temp_data_folder.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/interface_system.h"
#include "shell/flow_fixture.h"
#include "shell/service_reset.h"

namespace content::testing {

// A fresh headless run of the real game, with its own data folder.
class GameRun : public ::testing::Test {
  protected:
    explicit GameRun(SceneOptions options = {}) {
        world.system<engine::InterfaceSystem>();
        RegisterScenes(world.sceneLoader(), options);
    }

    // Writes a save file as an earlier run would have.
    void SaveProgress(int lastScreenPlayed) {
        game::PlayerDataVO data;
        data.general.isFirstTime = false;
        data.general.lastScreenPlayed = lastScreenPlayed;
        data.general.totalGameTimePlayed = 42.5f;
        data.SaveToStorage();
    }
    void Start() {
        ASSERT_TRUE(world.LoadScene("Main"));
        runner.RunFrame();
    }
    // Into screen `index` as a returning player who stopped there: the save
    // says so and the menu's continue button is pressed once it has faded in.
    void ContinueTo(int index) {
        SaveProgress(index);
        Start();
        runner.RunGameSeconds(1.1);
        runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
        ASSERT_TRUE(RunUntil("Starting screen: " + std::to_string(index)));
    }
    bool RunUntil(const std::string& line, double seconds = 10) {
        return runner.RunUntilLog(line, seconds);
    }
    game::MyGameManager& manager() { return *game::MyGameManager::Instance(); }
    engine::SceneObject* Shown(const std::string& name) { return world.Find(name); }

    game::testing::ServiceReset reset;
    game::testing::TempDataFolder folder;
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessRunner runner{world};
};

}  // namespace content::testing
