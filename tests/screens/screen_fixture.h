#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/audio/audio_test_files.h"
#include "engine/audio/resources.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/screen_base_script.h"
#include "shell/screens_manager.h"
#include "shell/service_reset.h"

namespace game::testing {

// What a screen sent when it finished, and when.
struct FinishRecord {
    bool save = false;
    int next = 0;
    bool keepMusic = false;
    double time = 0;
};

// One screen on a bare scene, started by hand without the flow: its finish
// is recorded instead of changing screens. The audio service plays short
// clips written under the screen's folder.
class ScreenFixture : public ::testing::Test {
  protected:
    ScreenFixture() {
        scene = &world.CreateScene("Fixture", 2);
        engine::Resources::SetRoot(folder.path());
        engine::Resources::ClearCache();
        engine::Random::Shared().Seed(1);
    }
    ~ScreenFixture() override {
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
    }

    void WriteClips(const std::string& clipFolder, const std::vector<std::string>& names) {
        constexpr int kRate = 8000;
        const std::vector<float> samples(kRate / 2, 0.1f);
        for (const std::string& name : names)
            audio_testing::WriteSoundFile(folder.path() / clipFolder / (name + ".wav"),
                                          SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, kRate, samples);
    }

    engine::SceneObject& Canvas(engine::SceneObject& screen) {
        engine::SceneObject& canvas = scene->CreateObject("Canvas", &screen);
        canvas.AddComponent<engine::Canvas>();
        Mark(canvas, "BackgroundImage");
        return canvas;
    }
    engine::SceneObject& Mark(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& mark = scene->CreateObject(name, &parent);
        mark.AddComponent<engine::UIRect>().SetSizeDelta({100, 100});
        mark.AddComponent<engine::UIImage>();
        return mark;
    }
    // A controller whose graph only declares the triggers the screen sets.
    engine::AnimationController& Triggers(engine::SceneObject& object,
                                          const std::vector<std::string>& names) {
        engine::AnimationGraph graph;
        graph.AddLayer("Base").AddState("Idle");
        for (const std::string& name : names)
            graph.AddTrigger(name);
        auto& controller = object.AddComponent<engine::AnimationController>();
        controller.SetGraph(std::move(graph));
        return controller;
    }

    // Wakes the screen (it registers and hides), then starts it as the flow would.
    void StartScreen(ScreenBaseScript& screen, int clipSetIndex) {
        AudioManager* audio = AudioManager::Instance();
        audio->Initialize();
        audio->PrepareAudioForScreen(clipSetIndex, false);
        screen.sceneObject().SetActive(true);  // creation hook: registers, then hides
        screen.on_screen_finish.RemoveListener(
            ScreenFinishEvent::Listener::Bind<&ScreensManager::OnScreenFinished>(
                *ScreensManager::Instance()));
        screen.on_screen_finish.AddListener(
            ScreenFinishEvent::Listener::Bind<&ScreenFixture::OnFinish>(*this));
        screen.sceneObject().SetActive(true);
        started = world.time().time;
        screen.StartScreen();
    }
    void OnFinish(bool save, int next, bool keepMusic) {
        finishes.push_back({save, next, keepMusic, world.time().time});
    }
    double SinceStart() const { return world.time().time - started; }

    // The clip on the sound 2 or sound 3 channel ("" when none), and whether it plays.
    static std::string ClipOn(const engine::Ref<engine::AudioChannel>& channel) {
        return channel && channel->clip() ? channel->clip()->name() : "";
    }

    ServiceReset reset;
    audio_testing::TempFolder folder;
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Scene* scene = nullptr;
    double started = 0;
    std::vector<FinishRecord> finishes;
};

}  // namespace game::testing
