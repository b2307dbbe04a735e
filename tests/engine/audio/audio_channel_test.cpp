/*
 * Checks AudioChannel and AudioSystem from the outside, by the samples they produce and the state
 * they report. The first fixture pulls samples straight out of the mixer, so clip time moves by
 * just the seconds a test asks for. The second lets a headless runner advance the world, so the
 * audio system itself decides how much to mix. Clips of one constant value let a test read the
 * gains as plain numbers, and a log capture collects the warnings.
 */
#include "engine/audio/audio_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio_test_files.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_clock.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace {

using audio_testing::MakeClip;
using engine::AudioChannel;
using engine::AudioClipPtr;

// A clip that holds one value, so a mixed sample shows the gain applied.
AudioClipPtr Constant(float value, double seconds) {
    // The cast drops any fraction of a frame; 0.2 seconds gives 9600 frames.
    auto frames = static_cast<std::size_t>(seconds * 48000);
    return MakeClip(std::vector<float>(frames, value), 1, 48000, "constant");
}

// Mixes by hand: these tests step the mixer, not the world.
class AudioChannelTest : public ::testing::Test {
  protected:
    AudioChannelTest() {
        world.CreateScene("Test");
        // These tests read single samples; the mixer's own tests cover its ramps.
        mixer().SetGainRamps(engine::kNoRamps);
    }

    // The mixer belongs to the world's audio system, so the channels of one test share it and
    // their sounds add up.
    engine::Mixer& mixer() { return world.system<engine::AudioSystem>().mixer(); }
    // Each call makes an object of its own, so two channels in a test can be disabled or destroyed
    // separately.
    AudioChannel& NewChannel() {
        return world.CreateObject("Speaker").AddComponent<AudioChannel>();
    }
    // The first left sample of the next `seconds` mixed.
    float MixSeconds(double seconds) {
        // Rounding keeps a product that lands a hair under a whole number from losing a frame;
        // 0.01 seconds is 480 frames. The buffer holds two floats per frame, left then right.
        int frames = static_cast<int>(std::lround(seconds * 48000));
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer().Mix(out.data(), frames);
        // A length that rounds to zero frames leaves the buffer empty, and reading its first
        // sample would be out of bounds.
        return out.empty() ? 0.0f : out[0];
    }

    // Members are destroyed in reverse order, so the capture is in place before the world is built
    // and outlives it.
    engine::LogCapture capture;
    engine::World world;
};

TEST_F(AudioChannelTest, VolumeAndPitchReachTheMainClipAndItsOneShots) {
    AudioChannel& channel = NewChannel();
    EXPECT_EQ(channel.volume(), 1.0f);
    EXPECT_EQ(channel.pitch(), 1.0f);
    EXPECT_FALSE(channel.loop());
    EXPECT_FALSE(channel.isPlaying());

    channel.SetVolume(0.5f);
    // The shot's own volume multiplies the channel's: 1.0 * 0.5 * 0.5 = 0.25.
    channel.PlayOneShot(Constant(1.0f, 1.0), 0.5f);
    EXPECT_FLOAT_EQ(MixSeconds(0.01), 0.25f);
    channel.SetClip(Constant(1.0f, 1.0));
    channel.Play();
    // The main clip adds 1.0 * 0.5 to the 0.25 of the one-shot that is still sounding.
    EXPECT_FLOAT_EQ(MixSeconds(0.01), 0.75f);

    channel.SetPitch(2.0f);
    // The clip has already played 0.01 seconds at normal speed; 0.1 seconds at pitch 2 covers
    // another 0.2 of it.
    MixSeconds(0.1);
    EXPECT_NEAR(channel.time(), 0.01 + 0.2, 1e-6) << "the main clip runs at twice the speed";
    channel.SetVolume(0.0f);
    EXPECT_EQ(MixSeconds(0.01), 0.0f);
}

TEST_F(AudioChannelTest, ABrokenVolumeIsClampedToSilenceOrFullScale) {
    AudioChannel& channel = NewChannel();
    struct Case {
        float given, kept;
    };
    // Infinity ends at 0 and not at the upper bound of 1: a value that is not finite counts as
    // silence, just as NaN does.
    for (Case c : {Case{-0.5f, 0.0f}, Case{3.0f, 1.0f}, Case{0.25f, 0.25f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                   Case{std::numeric_limits<float>::infinity(), 0.0f}}) {
        channel.SetVolume(c.given);
        EXPECT_EQ(channel.volume(), c.kept) << c.given;
    }
}

TEST_F(AudioChannelTest, APausedChannelResumesWhereItStoppedAndAPlayingOneRestarts) {
    AudioChannel& channel = NewChannel();
    channel.SetClip(Constant(0.5f, 2.0));
    channel.Play();
    MixSeconds(0.5);
    channel.Pause();
    // Half a second passes while paused and must not move the position.
    MixSeconds(0.5);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(channel.isPaused());
    EXPECT_NEAR(channel.time(), 0.5, 1e-6);

    // Play on a paused channel continues from 0.5, so a quarter second later the time is 0.75.
    channel.Play();
    EXPECT_TRUE(channel.isPlaying());
    MixSeconds(0.25);
    EXPECT_NEAR(channel.time(), 0.75, 1e-6);

    // Play on a channel that is already playing goes back to the start. The single voice shows
    // that the old one was replaced and does not sound on beside the new one.
    channel.Play();
    EXPECT_EQ(channel.time(), 0.0);
    EXPECT_EQ(channel.voiceCount(), 1);
}

TEST_F(AudioChannelTest, OneShotsOverlapCountAsPlayingAndStopEndsThemAll) {
    AudioChannel& channel = NewChannel();
    AudioClipPtr shot = Constant(0.25f, 0.3);
    channel.PlayOneShot(shot, 1.0f);
    channel.PlayOneShot(shot, 1.0f);
    EXPECT_TRUE(channel.isPlaying()) << "one-shots alone count";
    EXPECT_FLOAT_EQ(MixSeconds(0.1), 0.5f);

    channel.Pause();
    EXPECT_FALSE(channel.isPlaying());
    // A shot started during the pause is accepted but held, and sounds only after UnPause.
    channel.PlayOneShot(shot, 1.0f);
    EXPECT_EQ(MixSeconds(0.1), 0.0f) << "a paused channel holds every one-shot";
    channel.UnPause();
    // The first two shots have used 0.1 of their 0.3 seconds, so all three sound together: 3 *
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(MixSeconds(0.01), 0.75f);

    channel.Stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.voiceCount(), 0);
    channel.PlayOneShot(shot, 1.0f);
    // Slightly longer than the 0.3 second clip, so the shot has reached its end.
    MixSeconds(0.31);
    EXPECT_FALSE(channel.isPlaying()) << "a one-shot ends by itself";
}

TEST_F(AudioChannelTest, AnotherClipStopsTheMainClipButNotTheOneShots) {
    AudioChannel& channel = NewChannel();
    channel.SetClip(Constant(0.5f, 1.0));
    channel.Play();
    channel.PlayOneShot(Constant(0.25f, 1.0));
    // Setting the clip it already has must not stop the main voice.
    channel.SetClip(channel.clip());
    EXPECT_EQ(channel.voiceCount(), 2) << "the same clip changes nothing";

    channel.SetClip(Constant(0.125f, 1.0));
    EXPECT_EQ(channel.voiceCount(), 1);
    // Only the one-shot's 0.25 is heard: the new main clip stays silent until Play is called.
    EXPECT_FLOAT_EQ(MixSeconds(0.01), 0.25f);
    channel.SetClip(nullptr);
    channel.Play();
    EXPECT_EQ(channel.voiceCount(), 1) << "no clip: nothing more plays";
}

TEST_F(AudioChannelTest, TheLoopFlagDecidesWhetherTheMainClipEnds) {
    AudioChannel& channel = NewChannel();
    channel.SetClip(Constant(0.5f, 0.2));
    channel.SetLoop(true);
    channel.Play();
    // Half a second through a 0.2 second loop is two whole passes and 0.1 into the third.
    MixSeconds(0.5);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_NEAR(channel.time(), 0.1, 1e-6);

    // Clearing the flag takes effect on the voice already playing: 0.1 seconds of this pass
    // remain, and 0.11 runs past the end, after which the time reads 0 again.
    channel.SetLoop(false);
    MixSeconds(0.11);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.time(), 0.0);
}

TEST_F(AudioChannelTest, DisablingOrDestroyingTheChannelSilencesIt) {
    AudioChannel& first = NewChannel();
    AudioChannel& second = NewChannel();
    // Each channel gets a looping main voice and a one-shot, four voices in total, so the counts
    // below show whose voices went.
    for (AudioChannel* channel : {&first, &second}) {
        channel->SetClip(Constant(0.5f, 1.0));
        channel->SetLoop(true);
        channel->Play();
        channel->PlayOneShot(Constant(0.5f, 1.0));
    }
    first.SetEnabled(false);
    EXPECT_EQ(mixer().VoiceCount(), 2);
    EXPECT_FALSE(first.isPlaying());

    // From here on the test asks only the mixer, not the destroyed channel.
    world.Destroy(&second.sceneObject());
    EXPECT_EQ(mixer().VoiceCount(), 0);
    EXPECT_EQ(MixSeconds(0.01), 0.0f);
}

TEST_F(AudioChannelTest, AnInactiveChannelRefusesToPlayWithAWarning) {
    engine::SceneObject& object = world.CreateObject("Dormant");
    // Deactivated before the component is added, so the channel has never been active when Play is
    // first called.
    object.SetActive(false);
    AudioChannel& channel = object.AddComponent<AudioChannel>();
    channel.SetClip(Constant(0.5f, 1.0));
    channel.SetVolume(0.5f);
    channel.Play();
    EXPECT_TRUE(capture.Contains("AudioChannel on 'Dormant' is not active: Play ignored"));
    EXPECT_EQ(mixer().VoiceCount(), 0);

    object.SetActive(true);
    // The refused Play was not kept for later; the channel needs a new call once its object is
    // active.
    channel.Play();
    EXPECT_FLOAT_EQ(MixSeconds(0.01), 0.25f) << "settings made while dormant hold";
}

TEST_F(AudioChannelTest, TheTweenEngineFadesItsVolume) {
    AudioChannel& channel = NewChannel();
    // Linear easing makes the halfway value easy to predict: five frames of 0.1 seconds are half
    // of the one second fade.
    engine::tween::Volume(channel, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine::HeadlessRunner runner(world, 0.1);
    runner.RunFrames(5);
    EXPECT_NEAR(channel.volume(), 0.5f, 1e-5f);
    runner.RunFrames(5);
    // Compared exactly, because a fade to silence must land on 0 and not merely near it.
    EXPECT_EQ(channel.volume(), 0.0f);
}

// Headless output: the frames mix the real step, also while the game is paused.
class AudioSystemTest : public ::testing::Test {
  protected:
    AudioSystemTest() { world.CreateScene("Test"); }

    engine::LogCapture capture;
    engine::World world;
    // The default step is a sixtieth of a second, so 30 frames are half a second.
    engine::HeadlessRunner runner{world};
    audio_testing::TempFolder folder;
};

TEST_F(AudioSystemTest, SimulatedOutputMixesRealTimeIntoAFile) {
    auto& audio = world.system<engine::AudioSystem>();
    // Recording starts before the clip plays, so the file covers all 30 frames.
    ASSERT_TRUE(audio.RecordTo(folder.path() / "run.wav"));
    AudioChannel& channel = world.CreateObject("Speaker").AddComponent<AudioChannel>();
    channel.SetClip(MakeClip(audio_testing::Sine(48000, 1, 48000, 440.0)));
    channel.SetLoop(true);
    channel.Play();
    // Game time stands still from here, yet the clip must still advance, since the mix follows the
    // real step.
    world.SetTimeScale(0.0f);
    runner.RunFrames(30);
    EXPECT_NEAR(channel.time(), 0.5, 1e-6);
    audio.StopRecording();

    AudioClipPtr recorded = engine::DecodeClip(folder.path() / "run.wav");
    ASSERT_NE(recorded, nullptr);
    // Half a second at 48000 frames per second.
    EXPECT_EQ(recorded->frameCount(), 24000);
    EXPECT_GT(audio.clock().peak(), 0.45f);
}

TEST_F(AudioSystemTest, DeviceOutputLeavesTheMixingToTheDeviceThread) {
    auto& audio = world.system<engine::AudioSystem>();
    audio.SetOutput(engine::AudioSystem::Output::Device);
    AudioChannel& channel = world.CreateObject("Speaker").AddComponent<AudioChannel>();
    channel.SetClip(MakeClip(audio_testing::Sine(48000, 1, 48000, 440.0)));
    channel.Play();
    // With device output these frames mix nothing, so both the clip's position and the clock stay
    // at zero.
    runner.RunFrames(30);
    EXPECT_EQ(channel.time(), 0.0);
    EXPECT_EQ(audio.clock().framesMixed(), 0);

    audio.SetOutput(engine::AudioSystem::Output::Simulated);
    // Six frames are 0.1 seconds. If the 30 earlier frames were made up for, the time would read
    // 0.6.
    runner.RunFrames(6);
    EXPECT_NEAR(channel.time(), 0.1, 1e-6) << "no catching up on the frames the device had";
}

TEST_F(AudioSystemTest, AFileThatCannotBeMadeIsRefusedWithAWarning) {
    auto& audio = world.system<engine::AudioSystem>();
    // The parent folder does not exist, and RecordTo does not create it.
    EXPECT_FALSE(audio.RecordTo(folder.path() / "missing" / "run.wav"));
    EXPECT_FALSE(audio.isRecording());
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
    // A refused recording must not stop the mixing: two frames of 800 give 1600.
    runner.RunFrames(2);
    EXPECT_EQ(audio.clock().framesMixed(), 1600);
}

}  // namespace
