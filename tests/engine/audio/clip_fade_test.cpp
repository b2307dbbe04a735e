// Voices whose clip goes away: the mixer fades them out, the resource loader
// asks it to when a clip is unloaded.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <vector>

#include "audio_test_files.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/resources.h"
#include "engine/core/world.h"

namespace {

using audio_testing::MakeClip;
using engine::Mixer;

// Mix writes interleaved stereo, so frame i has its left sample at 2 * i. Each call also moves the
// mixer on by that many frames, which is why some callers ignore the result.
std::vector<float> Left(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(out[2 * static_cast<std::size_t>(i)]);
    return left;
}

// The test clips are short; looping keeps a voice from running out by itself, so that silence can
// only come from the fade.
engine::VoiceSettings Looping() {
    engine::VoiceSettings settings;
    settings.loop = true;
    return settings;
}

TEST(ClipFade, EveryVoiceOfTheClipFadesLinearlyAndEndsWhileOthersPlayOn) {
    Mixer mixer{engine::kNoRamps};
    // Quiet enough to stay under the limiter.
    auto going = MakeClip(std::vector<float>(4800, 0.25f), 1, 48000, "going");
    auto staying = MakeClip(std::vector<float>(4800, 0.125f), 1, 48000, "staying");
    engine::VoiceId a = mixer.Play(going, Looping());
    engine::VoiceId b = mixer.Play(going, Looping());
    engine::VoiceId other = mixer.Play(staying, Looping());
    Left(mixer, 16);

    mixer.FadeOutClip(going.get(), 100);
    // The ids are dead from here on, though the mixer still sounds both voices until the ramp is
    // over.
    EXPECT_EQ(mixer.State(a), engine::VoiceState::Gone) << "gone at once for the game";
    EXPECT_EQ(mixer.State(b), engine::VoiceState::Gone);
    std::vector<float> out = Left(mixer, 200);

    // 2 x 0.25 + 0.125 is 0.625 at the start; half-way down the 100 frames the pair gives 0.25,
    // and after them nothing.
    EXPECT_NEAR(out[0], 0.5f + 0.125f, 0.01f) << "two voices at full, then the ramp";
    EXPECT_NEAR(out[50], 0.25f + 0.125f, 0.01f) << "half-way down";
    EXPECT_NEAR(out[150], 0.125f, 1e-6f) << "only the other clip is left";
    for (int i = 1; i < 100; ++i)
        EXPECT_LE(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i) - 1] + 1e-6f);
    EXPECT_TRUE(mixer.IsSounding(other));
    EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST(ClipFade, AHeldVoiceEndsSilentAndDoesNotComeBackWhenItsBusResumes) {
    Mixer mixer{engine::kNoRamps};
    auto clip = MakeClip(std::vector<float>(4800, 0.5f));
    engine::BusId bus = mixer.CreateBus();
    engine::VoiceSettings settings = Looping();
    settings.bus = bus;
    mixer.Play(clip, settings);
    mixer.SetBusPaused(bus, true);
    Left(mixer, 16);

    mixer.FadeOutClip(clip.get(), 4800);
    mixer.SetBusPaused(bus, false);
    std::vector<float> out = Left(mixer, 64);
    // The fade was asked for 4800 frames and only 64 are mixed, so a ramp merely held back by the
    // pause would be heard here.
    for (float sample : out)
        EXPECT_EQ(sample, 0.0f);
    Left(mixer, 16);
    mixer.Collect();
    EXPECT_EQ(mixer.VoiceCount(bus), 0);
}

// The world's mixer hears of unloads; a mixer of nobody's (a tool's) does not.
TEST(ClipFade, UnloadingAClipFadesItOutOfTheWorldsMixerWithinAShortRamp) {
    audio_testing::TempFolder folder;
    audio_testing::WriteSoundFile(folder.path() / "Screen1" / "rain.wav",
                                  SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000,
                                  std::vector<float>(48000, 0.5f));
    engine::Resources::SetRoot(folder.path());
    // The cache is shared by the whole process; a clip kept under the same path would otherwise be
    // returned instead of this folder's file.
    engine::Resources::ClearCache();
    {
        // The inner block ends the world, both mixers and the clip before the cache is cleared and
        // the root reset.
        engine::World world;
        Mixer& mixer = world.system<engine::AudioSystem>().mixer();
        Mixer loose{engine::kNoRamps};
        engine::AudioClipPtr rain = engine::Resources::LoadClip("Screen1/rain");
        ASSERT_NE(rain, nullptr);
        mixer.Play(rain, Looping());
        engine::VoiceId kept = loose.Play(rain, Looping());
        Left(mixer, 480);

        engine::Resources::UnloadClip(rain);
        const int ramp = static_cast<int>(engine::AudioSystem::kUnloadFadeSeconds * 48000);
        // Between 0.1 and 0.25 s at 48 kHz.
        EXPECT_GE(ramp, 4800);
        EXPECT_LE(ramp, 12000);
        // Mixes 480 frames past the ramp, so the last sample lies after its end.
        std::vector<float> out = Left(mixer, ramp + 480);
        // A straight ramp from 0.5 would be near 0.25 here.
        EXPECT_GT(out[static_cast<std::size_t>(ramp) / 2], 0.1f) << "a fade, not a cut";
        EXPECT_EQ(out.back(), 0.0f);
        EXPECT_EQ(mixer.VoiceCount(), 0);
        EXPECT_TRUE(loose.IsSounding(kept));
    }
    // Root and cache outlive the test, so both are put back for those that follow.
    engine::Resources::ClearCache();
    engine::Resources::ResetRoot();
}

}  // namespace
