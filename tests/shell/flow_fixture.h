#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/my_game_manager.h"
#include "data/temp_data_folder.h"
#include "engine/audio/resources.h"
#include "engine/audio/wav_writer.h"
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

// The warnings of a run beside the ones about the sounds that ClipRoot's
// empty folders lack (one a clip; the fixture has them empty on purpose).
inline std::vector<std::string> WarningsBesideMissingSounds(const engine::LogCapture& capture) {
    std::vector<std::string> warnings = capture.texts(engine::LogLevel::Warning);
    std::erase_if(warnings, [](const std::string& line) {
        return line.starts_with("Sound '") && line.ends_with("; it will not be heard");
    });
    return warnings;
}

// An empty clip folder for each screen and for "General", so that the audio
// service finds every folder and no clip; a test adds the clips it needs.
class ClipRoot {
  public:
    explicit ClipRoot(const std::filesystem::path& root) : mRoot(root) {
        for (const char* folder :
             {"General", "Pipes", "OpeningScreen", "Screen1", "DreamScreen", "Screen2", "Screen3",
              "Screen4", "Screen5", "Screen6", "BikeScreen", "Screen7", "Screen8", "FroggerScreen",
              "Screen9", "ParkScreen"})
            std::filesystem::create_directories(root / folder);
        engine::Resources::SetRoot(root);
    }
    ~ClipRoot() {
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
    }
    ClipRoot(const ClipRoot&) = delete;
    ClipRoot& operator=(const ClipRoot&) = delete;

    // Half a second of quiet as `folder`/background_music.
    void AddMusic(const std::string& folder) const {
        engine::WavWriter writer(mRoot / folder / "background_music.wav", 48000, 1);
        const std::vector<float> quiet(24000, 0.0f);
        writer.Append(quiet.data(), static_cast<int>(quiet.size()));
    }

  private:
    std::filesystem::path mRoot;
};

// A fresh run on the fixture scenes, with its own data and clip folders.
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
    ClipRoot clips{folder.path() / "clips"};
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessRunner runner{world};
};

}  // namespace game::testing
