#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "data/temp_data_folder.h"
#include "engine/audio/audio_channel.h"
#include "engine/audio/resources.h"
#include "engine/audio/wav_writer.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/interface_system.h"
#include "shell/screen_base_script.h"
#include "shell/screens_manager.h"
#include "shell/service_reset.h"

namespace game::testing {

// What a screen's finish event said.
struct FinishRecorder {
    struct Finish {
        bool save;
        int next;
        bool keepMusic;
    };
    std::vector<Finish> finishes;
    double at = -1;
    const engine::World* world = nullptr;
    void OnFinish(bool save, int next, bool keepMusic) {
        finishes.push_back({save, next, keepMusic});
        if (world) at = world->time().time;
    }
};

// One screen on its own in a headless world, with the audio service over a
// clip folder that holds the screen's clips (short and quiet). The flow is
// not involved: the test hears the finish event itself.
class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() {
        world.system<engine::InterfaceSystem>();
        scene = &world.CreateScene("Test");
        scene->CreateObject(engine::EventDispatcher::kObjectName)
            .AddComponent<engine::EventDispatcher>();
        recorder.world = &world;
    }

    void AddClips(const std::string& folder, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::WavWriter writer(folder_.path() / "clips" / folder / (name + ".wav"), 8000, 1);
            const std::vector<float> quiet(4000, 0.0f);
            writer.Append(quiet.data(), static_cast<int>(quiet.size()));
        }
    }

    // Registers the screen object (its creation hook), then starts it as the
    // flow would, with the screen's clip set loaded.
    template <class Screen>
    Screen& StartScreen(engine::SceneObject& screenObject, int screenIndex) {
        AudioManager* audio = AudioManager::Instance();
        audio->Initialize();
        audio->PrepareAudioForScreen(screenIndex, false);
        screenObject.SetActive(true);  // registers and hides itself
        Screen& screen = *screenObject.GetComponent<Screen>();
        screen.on_screen_finish.RemoveListener(
            ScreenFinishEvent::Listener::Bind<&ScreensManager::OnScreenFinished>(
                *ScreensManager::Instance()));
        screen.on_screen_finish.AddListener(
            ScreenFinishEvent::Listener::Bind<&FinishRecorder::OnFinish>(recorder));
        screenObject.SetActive(true);
        screen.StartScreen();
        return screen;
    }

    // The clip now set on a channel of the audio service ("" when none).
    static std::string ClipOn(const engine::Ref<engine::AudioChannel>& channel) {
        return channel && channel->clip() ? channel->clip()->name() : "";
    }
    static bool Playing(const engine::Ref<engine::AudioChannel>& channel) {
        return channel && channel->isPlaying();
    }
    AudioManager& audio() { return *AudioManager::Instance(); }
    double now() const { return world.time().time; }

    // Every screen folder exists; the test writes the clips it needs.
    struct ClipFolders {
        explicit ClipFolders(const std::filesystem::path& root) {
            for (const char* name : {"General", "Screen6", "BikeScreen"})
                std::filesystem::create_directories(root / name);
            engine::Resources::SetRoot(root);
        }
        ~ClipFolders() {
            engine::Resources::ClearCache();
            engine::Resources::ResetRoot();
        }
    };

    ServiceReset reset;
    TempDataFolder folder_;
    ClipFolders clips{folder_.path() / "clips"};
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Scene* scene = nullptr;
    FinishRecorder recorder;
};

}  // namespace game::testing
