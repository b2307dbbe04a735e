// Commands from the game thread while another thread mixes. Run it under the
// Sanitize build (and a thread-sanitizer build) to catch races.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio_test_files.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace {

using audio_testing::MakeClip;
using audio_testing::Sine;

// The test passes if each mixed sample stays within full scale and the run ends; which commands
// meet which block depends on timing, so no exact output is expected.
TEST(MixerThreads, CommandsWhileAnotherThreadMixes) {
    engine::Mixer mixer;
    // 2000 frames at 44100 last about 45 ms, or some 34 blocks of 64 at pitch 1, so voices that
    // don't loop also end by themselves while commands arrive.
    engine::AudioClipPtr clip = MakeClip(Sine(2000, 2, 44100, 300.0), 2, 44100);
    std::atomic<bool> done{false};
    std::atomic<long> blocks{0};
    std::thread device([&] {
        std::vector<float> block(64 * 2);
        while (!done) {
            mixer.Mix(block.data(), 64);
            // Many overlapping voices are summed here, so the bound relies on limiting. A NaN
            // fails it too, since it compares false.
            for (float sample : block)
                ASSERT_LE(std::fabs(sample), 1.0f);
            ++blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });

    // Commands no longer wait for a lock, so make sure they overlap the mixing.
    while (blocks == 0)
        std::this_thread::yield();
    std::vector<engine::VoiceId> voices;
    engine::BusId bus = mixer.CreateBus();
    // A fixed seed gives the same stream of numbers on each run, though erase_if below draws only
    // for silent voices, so their use still varies with timing.
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 5000; ++i) {
        engine::VoiceSettings settings;
        settings.bus = next() % 2 ? bus : engine::kMasterBus;
        settings.loop = next() % 3 == 0;
        settings.pitch = 0.5f + static_cast<float>(next() % 100) / 50.0f;
        // Topping up before the pick keeps the list from being empty, which the modulo below
        // needs.
        if (voices.size() < 16) voices.push_back(mixer.Play(clip, settings));
        engine::VoiceId voice = voices[next() % voices.size()];
        switch (next() % 7) {
            case 0:
                mixer.SetVolume(voice, static_cast<float>(next() % 10) / 5.0f);
                break;
            case 1:
                // Reaches from 0 to 2.9, so a pitch of zero is covered.
                mixer.SetPitch(voice, static_cast<float>(next() % 30) / 10.0f);
                break;
            case 2:
                mixer.SetPaused(voice, next() % 2);
                break;
            case 3:
                mixer.SetLoop(voice, next() % 2);
                break;
            case 4:
                mixer.Stop(voice);
                break;
            case 5:
                mixer.SetBusPaused(bus, next() % 2);
                break;
            default:
                (void)mixer.Position(voice);
                (void)mixer.IsSounding(voice);
                break;
        }
        // Keeps about half of the silent handles, so later commands also hit voices that are
        // paused or gone.
        std::erase_if(voices,
                      [&](engine::VoiceId v) { return !mixer.IsSounding(v) && next() % 2; });
    }
    // The thread uses locals by reference and must be joined before they go out of scope.
    done = true;
    device.join();
    EXPECT_GT(blocks.load(), 0);
}

// Under SDL's dummy driver the device thread pulls from the mixer.
TEST(AudioDevice, TheDeviceThreadPullsFromTheMixer) {
    // The final 0 keeps a driver already chosen in the environment. It has to be set before Open
    // picks one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Mixer mixer;
    engine::AudioDevice device(mixer);
    if (!device.Open()) GTEST_SKIP() << "no SDL audio driver here";
    // Looping keeps the voice alive, so its position can still be read however late the poll
    // comes.
    engine::VoiceId voice =
        mixer.Play(MakeClip(Sine(48000, 1, 48000, 440.0)), engine::VoiceSettings{1.0f, 1.0f, true});
    // Bounds the wait, so a device that never pulls fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.Position(voice).value_or(0.0) == 0.0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(mixer.Position(voice).value_or(0.0), 0.0);
    device.Close();
    EXPECT_FALSE(device.isOpen());
}

}  // namespace
