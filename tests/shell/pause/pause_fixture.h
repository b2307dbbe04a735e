#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "content/common/pause_overlay.h"
#include "engine/animation/animation_controller.h"
#include "engine/audio/audio_channel.h"
#include "engine/audio/wav_writer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/flow_fixture.h"
#include "shell/pause/pause_menu.h"

namespace game::testing {

// The flow's fixture scenes, the chapter scenes carrying the pause overlay.
class PauseTest : public FlowTest {
  protected:
    PauseTest() {
        auto withOverlay = [](int first, int last) {
            return [first, last](engine::Scene& scene) {
                BuildFixtureScene(scene, first, last);
                content::BuildPauseOverlay(scene);
            };
        };
        world.sceneLoader().Register("Chapter1", 1, withOverlay(1, 6));
        world.sceneLoader().Register("Chapter2", 2, withOverlay(7, 13));
    }

    PauseMenu& pause() {
        auto* menu = world.FindFirst<PauseMenu>();
        if (!menu) throw std::runtime_error("no pause overlay in the scene");
        return *menu;
    }
    engine::AnimationController& overlay() {
        return *pause().sceneObject().GetComponent<engine::AnimationController>();
    }
    const std::string& OverlayState() { return overlay().currentStateName(); }
    AudioManager& audio() { return *AudioManager::Instance(); }
    engine::AudioChannel& music() { return *audio().backgroundMusicAudioSource; }

    // A second of quiet named `name` in the clip folder `folder`.
    void AddClip(const std::string& folder, const std::string& name) {
        engine::WavWriter writer(folder_root() / folder / (name + ".wav"), 48000, 1);
        const std::vector<float> quiet(48000, 0.0f);
        writer.Append(quiet.data(), static_cast<int>(quiet.size()));
    }
    // Starts "Chapter1" with a music clip and a loop clip in its screen set.
    void StartChapter() {
        clips.AddMusic("Screen1");
        AddClip("Screen1", "rain_loop");
        AddClip("General", "button_click");
        Start("Chapter1");
    }
    // The screen's looping music at `volume` (its own factor) and a loop on sound 3.
    void PlayMusicAndRain(float volume = 1) {
        audio().PlayBackgroundMusicScreen(-1, volume, true);
        audio().PlaySound3("rain_loop", true, 0, 1);
    }
    void StartChapterWithMusic() {
        StartChapter();
        PlayMusicAndRain();
    }
    // Plays the music and the loop when this log line is written (a screen's start).
    void StartSoundsWith(std::string line) {
        mSoundStarter = engine::Log::AddSink(
            [this, line = std::move(line)](engine::LogLevel, std::string_view text) {
                if (text == line) PlayMusicAndRain();
            });
    }
    ~PauseTest() override {
        if (mSoundStarter >= 0) engine::Log::RemoveSink(mSoundStarter);
    }

    // Shows screen 6 and finishes it: the scene change to "Chapter2" begins.
    void FinishChapter1() {
        flow().SetScreen(6, false, false);
        Shown().Finish();
    }

    void KeyTap(engine::Key key) {
        runner.script().KeyTap(runner.now(), key);
        runner.RunFrame();
    }
    void Tap(const std::string& element) {
        runner.script().TapElement(runner.now(), element);
        runner.RunFrames(2);
    }
    // Drags from the centre of a slider's track to the knob's place for `value`.
    void DragSlider(const std::string& slider, float value) {
        auto centre = world.input().LocateElement(slider);
        ASSERT_TRUE(centre) << slider << " cannot be found";
        const float left = centre->x - 320;
        const engine::Vec2 to{left + 28 + 584 * value, centre->y};
        runner.script().Drag(runner.now(), *centre, to, 0.25);
        runner.RunSeconds(0.4);
    }

  private:
    int mSoundStarter = -1;
    std::filesystem::path folder_root() const { return folder.path() / "clips"; }
};

}  // namespace game::testing
