#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_test_files.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_clock.h"
#include "engine/audio/resources.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/service_reset.h"

namespace game::testing {

// A fresh run with the audio service over a small clip store written by the
// test. Frames mix by simulated time, 1/60 s each.
class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManagerTest() {
        world.CreateScene("Test");
        // These tests read single samples; the mixer's own tests cover its ramps.
        world.system<engine::AudioSystem>().mixer().SetGainRamps(engine::kNoRamps);
        engine::Resources::SetRoot(folder.path());
        engine::Resources::ClearCache();
    }
    ~AudioManagerTest() override {
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
    }

    // A mono clip of one value at `path` (relative to the store, no extension).
    void WriteClip(const std::string& path, double seconds = 2.0, float value = 0.5f) {
        constexpr int kRate = 8000;
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate), value);
        audio_testing::WriteSoundFile(folder.path() / (path + ".wav"),
                                      SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, kRate, samples);
    }
    void WriteClips(const std::string& clipFolder, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            WriteClip(clipFolder + "/" + name);
    }

    // The service, initialised once per test.
    AudioManager& Audio() {
        AudioManager* audio = AudioManager::Instance();
        if (!audio->soundsAudioSource) audio->Initialize();
        return *audio;
    }
    PlayerDataVO::General& general() { return MyGameManager::Instance()->playerData().general; }

    // The first left sample of the next block the mixer makes.
    float MixOnce() {
        std::vector<float> out(2 * 64);
        world.system<engine::AudioSystem>().mixer().Mix(out.data(), 64);
        return out[0];
    }
    void RunSeconds(double seconds) { runner.RunSeconds(seconds); }
    // The loudest sample the world mixes over the next `seconds`.
    float PeakOver(double seconds) {
        engine::MixerClock& clock = world.system<engine::AudioSystem>().clock();
        clock.ResetPeak();
        RunSeconds(seconds);
        return clock.peak();
    }

    ServiceReset reset;
    audio_testing::TempFolder folder;
    engine::LogCapture capture;
    engine::World world;
    engine::HeadlessRunner runner{world};
};

}  // namespace game::testing
