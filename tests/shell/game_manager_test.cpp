/*
 * Runs the game manager's load and save against a temporary data folder and checks the record, the
 * first-launch flag, the log and the event that announces the data. The load cases differ only in
 * what they put in the folder beforehand; a listener then notes what the record held when the
 * event came. The listener must be in place before Initialize, which raises the event before it
 * returns. A last test saves in one world and loads in another, with the services reset in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/my_game_manager.h"
#include "data/temp_data_folder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/event_manager_script.h"
#include "shell/service_reset.h"

namespace game {
namespace {

// Counts the "data is loaded" events and what the record held at that moment.
class LoadWatcher : public engine::Behaviour {
  public:
    // Reads the record through the manager during the event, so an event raised before the data
    // was filled in would show the wrong screen.
    void Heard(const EventArgument& argument) {
        ++heard;
        argumentWasEmpty = !argument.has_value();
        lastScreenWhenHeard = MyGameManager::Instance()->playerData().general.lastScreenPlayed;
    }
    int heard = 0;
    bool argumentWasEmpty = false;
    // No case expects -99, so an event that never came cannot be taken for a loaded value.
    int lastScreenWhenHeard = -99;
};

struct LoadCase {
    const char* name;
    // Prepares the data folder; returns nothing.
    void (*prepare)(const testing::TempDataFolder&);
    bool firstActivation;
    int lastScreen;
    // Compared as a whole, so an extra or repeated line fails the case too.
    std::vector<std::string> lines;  // the game manager's and storage's lines, in order
};

// Leaves the folder empty, the one case that counts as a first launch.
void NoFile(const testing::TempDataFolder&) {}
void EmptyFile(const testing::TempDataFolder& folder) {
    folder.WriteSaveFile("");
}
// Writes through the record's own storage code, so the file has the format the manager reads. The
// temporary folder must already exist.
void SavedAtScreen4(const testing::TempDataFolder&) {
    PlayerDataVO saved;
    saved.general.isFirstTime = false;
    saved.general.lastScreenPlayed = 4;
    saved.general.totalGameTimePlayed = 83.27f;
    saved.SaveToStorage();
}
// Without its newline the text has 15 characters, not a multiple of 4, so it cannot be decoded as
// Base64.
void Damaged(const testing::TempDataFolder& folder) {
    folder.WriteSaveFile("not a save file\n");
}

class GameManagerLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(GameManagerLoad, RaisesTheEventOnEveryPath) {
    const LoadCase& param = GetParam();
    testing::ServiceReset reset;
    testing::TempDataFolder folder;
    param.prepare(folder);
    engine::World world;
    world.CreateScene("Test", 0);
    auto& watcher = world.CreateObject("Watcher").AddComponent<LoadWatcher>();
    EventManagerScript::StartListening(EventManagerScript::EVENT__DATA_IS_LOADED,
                                       EventManagerScript::Listen<&LoadWatcher::Heard>(watcher));
    MyGameManager* manager = MyGameManager::Instance();
    // Starts after the singletons exist, since their creation lines would otherwise join the exact
    // list below.
    engine::LogCapture capture;

    manager->Initialize();

    EXPECT_EQ(watcher.heard, 1);
    EXPECT_TRUE(watcher.argumentWasEmpty);
    EXPECT_EQ(watcher.lastScreenWhenHeard, param.lastScreen) << "loaded before the event";
    EXPECT_EQ(manager->isFirstActivation, param.firstActivation);
    EXPECT_EQ(manager->playerData().general.lastScreenPlayed, param.lastScreen);
    std::vector<std::string> texts = capture.texts();
    // The text in the brackets depends on the kind of damage, so the line is cut down to one word
    // before the lists are compared.
    for (std::string& text : texts)
        if (text.starts_with("Error loading data, using default data (")) text = "warning";
    EXPECT_EQ(texts, param.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerLoad,
    ::testing::Values(
        LoadCase{"NoFile", NoFile, true, -1, {"Loading data", "Data file does not exists"}},
        // An empty file is a damaged save, not a first launch.
        LoadCase{"EmptyFile",
                 EmptyFile,
                 false,
                 -1,
                 {"Loading data", "Loading player data from file", "warning"}},
        LoadCase{"Saved",
                 SavedAtScreen4,
                 false,
                 4,
                 {"Loading data", "Loading player data from file", "Data loaded"}},
        LoadCase{"Damaged",
                 Damaged,
                 false,
                 -1,
                 {"Loading data", "Loading player data from file", "warning"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameManager, SaveDataWritesWhatTheNextRunLoads) {
    testing::ServiceReset reset;
    testing::TempDataFolder folder;
    {
        // This world ends with the block, before the services are reset, so the second manager has
        // nothing but the file to take its values from.
        engine::World world;
        world.CreateScene("Test", 0);
        MyGameManager* manager = MyGameManager::Instance();
        manager->Initialize();
        manager->playerData().general.totalGameTimePlayed = 12.34f;
        manager->playerData().general.lastScreenPlayed = 7;
        engine::LogCapture capture;
        manager->SaveData();
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Saving data"});
    }
    testing::ServiceReset::ResetAll();
    engine::World world;
    world.CreateScene("Test", 0);
    MyGameManager* manager = MyGameManager::Instance();
    manager->Initialize();
    EXPECT_FALSE(manager->isFirstActivation);
    EXPECT_EQ(manager->playerData().general.lastScreenPlayed, 7);
    // Exact equality is meant: the float must survive the file without losing a digit.
    EXPECT_EQ(manager->playerData().general.totalGameTimePlayed, 12.34f);
}

}  // namespace
}  // namespace game
