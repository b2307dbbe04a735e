/*
 * Plays tiny clips through a Mixer and compares the samples that come out with values worked out
 * by hand. A test fills its settings through With, starts voices with Play and pulls sound through
 * MixFrames, whose frame count acts as the clock: each call goes on where the previous one
 * stopped, and commands are placed between calls to show their effect on the very next sample. The
 * mixers are built with kNoRamps because the expected values hold from the first frame after a
 * change. Handles returned by Play are kept to ask for state and position, also after the voice
 * has ended.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "audio_test_files.h"

namespace {

using audio_testing::MakeClip;
using engine::Mixer;
using engine::VoiceSettings;
using engine::VoiceState;

// Mixes `frames` frames and returns the left and right halves.
struct Output {
    std::vector<float> left, right;
};

// Mix writes interleaved stereo, left at 2 * i and right at 2 * i + 1, so the buffer needs two
// floats for each frame.
Output MixFrames(Mixer& mixer, int frames) {
    // 99 can't be a valid sample, so a slot that Mix leaves unwritten shows up in the comparison
    // instead of passing as silence.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    Output result;
    for (int i = 0; i < frames; ++i) {
        result.left.push_back(out[2 * i]);
        result.right.push_back(out[2 * i + 1]);
    }
    return result;
}

// Sets just the three fields the tests vary; bus and start position keep the defaults of
// VoiceSettings unless a test changes them afterwards.
VoiceSettings With(float volume, float pitch, bool loop = false) {
    VoiceSettings settings;
    settings.volume = volume;
    settings.pitch = pitch;
    settings.loop = loop;
    return settings;
}

// One row of the resampling table. The length of expected also decides how many frames are mixed,
// so trailing zeros in a row check that the clip falls silent after its end.
struct PitchCase {
    const char* what;
    int clipRate;
    float pitch;
    float volume;
    std::vector<float> expected;
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

// The clip 0, 0.25, 0.5, -0.25 (then silence when it has run out).
TEST_P(MixerPitch, ResamplesAndScalesAKnownClip) {
    const PitchCase& c = GetParam();
    Mixer mixer{engine::kNoRamps};
    mixer.Play(MakeClip({0.0f, 0.25f, 0.5f, -0.25f}, 1, c.clipRate), With(c.volume, c.pitch));

    Output out = MixFrames(mixer, static_cast<int>(c.expected.size()));

    // Exact comparison works because the samples, volumes and steps in the table are sums of
    // powers of two, which floats hold without rounding. A new row with a value such as 0.1 could
    // need a tolerance.
    EXPECT_EQ(out.left, c.expected) << c.what;
    EXPECT_EQ(out.right, c.expected) << c.what;
}

// The clip advances by clipRate / 48000 * pitch frames for each output frame. At 48000 and pitch
// 0.5 the step is 0.5, so output 1 lies halfway between 0 and 0.25 and gives 0.125; output 7 lies
// halfway between the last sample, -0.25, and silence and gives -0.125. The 24000 row reaches the
// same step through its rate and so expects the same list. At step 2 only samples 0 and 2 are
// heard, and 0.5 at half volume gives 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerPitch,
    ::testing::Values(PitchCase{"same rate, half volume",
                                48000,
                                1.0f,
                                0.5f,
                                {0.0f, 0.125f, 0.25f, -0.125f, 0.0f, 0.0f}},
                      PitchCase{"half speed interpolates",
                                48000,
                                0.5f,
                                1.0f,
                                {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.125f, -0.25f, -0.125f, 0.0f}},
                      PitchCase{"half-rate clip plays at its own speed",
                                24000,
                                1.0f,
                                1.0f,
                                {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.125f, -0.25f, -0.125f, 0.0f}},
                      PitchCase{"double speed skips", 48000, 2.0f, 0.5f, {0.0f, 0.25f, 0.0f, 0.0f}},
                      PitchCase{"double-rate clip at half pitch",
                                96000,
                                0.5f,
                                1.0f,
                                {0.0f, 0.25f, 0.5f, -0.25f, 0.0f}}));

TEST(Mixer, KeepsTheSidesOfAStereoClip) {
    Mixer mixer{engine::kNoRamps};
    mixer.Play(MakeClip({0.5f, -0.5f, 0.25f, 0.75f}, 2), With(1.0f, 1.0f));
    Output out = MixFrames(mixer, 3);
    EXPECT_EQ(out.left, (std::vector<float>{0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(out.right, (std::vector<float>{-0.5f, 0.75f, 0.0f}));
}

// Two equal voices add up to 1.6, -1.6 and 0.6. The first sum sets the gain to ceiling / 1.6,
// which brings the first two frames exactly to the ceiling; the third would fit without help but
// is still scaled by nearly the same gain. The tolerance leaves room for the small recovery made
// by then.
TEST(Mixer, LimitsALoudSumBelowFullScaleAndLetsItBackUpSlowly) {
    Mixer mixer{engine::kNoRamps};
    mixer.Play(MakeClip({0.8f, -0.8f, 0.3f}), With(1.0f, 1.0f));
    mixer.Play(MakeClip({0.8f, -0.8f, 0.3f}), With(1.0f, 1.0f));
    Output out = MixFrames(mixer, 3);
    const float ceiling = engine::MasterLimiter::kCeiling;
    EXPECT_FLOAT_EQ(out.left[0], ceiling);
    EXPECT_FLOAT_EQ(out.left[1], -ceiling);
    // Still turned down: a gain that jumped back at once would distort.
    EXPECT_NEAR(out.left[2], 0.6f * ceiling / 1.6f, 1e-3f);
}

// The counterpart of the limiter test: a peak of 0.8 must pass bit for bit, so the limiter may not
// touch the gain until the ceiling is exceeded.
TEST(Mixer, LeavesAMixUnderTheCeilingUntouched) {
    Mixer mixer{engine::kNoRamps};
    mixer.Play(MakeClip({0.4f, -0.4f, 0.3f}), With(1.0f, 1.0f));
    mixer.Play(MakeClip({0.4f, -0.4f, 0.3f}), With(1.0f, 1.0f));
    EXPECT_EQ(MixFrames(mixer, 3).left, (std::vector<float>{0.8f, -0.8f, 0.6f}));
}

// Runs each value through the three ways a volume gets in: the settings at Play, SetVolume and
// SetBusVolume. NaN, both infinities and negative numbers give silence, while 4.0 is capped at
// 1.0, so the 0.5 sample comes out as 0.5 and not 2.0.
TEST(Mixer, TreatsDamagedVolumesAsSilenceAndCapsLoudOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float volume;
        float expected;
    };
    for (Case c : {Case{nan, 0.0f}, Case{inf, 0.0f}, Case{-inf, 0.0f}, Case{-1.0f, 0.0f},
                   Case{0.0f, 0.0f}, Case{4.0f, 0.5f}, Case{0.5f, 0.25f}}) {
        Mixer mixer{engine::kNoRamps};
        engine::VoiceId voice = mixer.Play(MakeClip({0.5f, 0.5f}), With(c.volume, 1.0f));
        EXPECT_EQ(MixFrames(mixer, 1).left[0], c.expected) << "at start, volume " << c.volume;
        // Going to full volume first shows that a damaged value really silences the voice; if it
        // were merely ignored, 0.5 would be heard.
        mixer.SetVolume(voice, 1.0f);
        mixer.SetVolume(voice, c.volume);
        EXPECT_EQ(MixFrames(mixer, 1).left[0], c.expected) << "when set, volume " << c.volume;

        // The first clip has two frames and both have been mixed by now, so the next frame carries
        // the bus voice alone.
        engine::BusId bus = mixer.CreateBus();
        VoiceSettings onBus = With(1.0f, 1.0f);
        onBus.bus = bus;
        mixer.Play(MakeClip({0.5f}), onBus);
        mixer.SetBusVolume(bus, c.volume);
        EXPECT_EQ(MixFrames(mixer, 1).left[0], c.expected) << "on a bus, volume " << c.volume;
    }
}

// A NaN step must not reach the position, or the voice could never recover. It stays at frame 1
// through four silent frames, and a good pitch then plays the two samples that are left.
TEST(Mixer, DamagedPitchHoldsTheVoiceSilent) {
    Mixer mixer{engine::kNoRamps};
    engine::VoiceId voice = mixer.Play(MakeClip({0.5f, 0.5f, 0.5f}), With(1.0f, 1.0f));
    MixFrames(mixer, 1);
    mixer.SetPitch(voice, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(MixFrames(mixer, 4).left, (std::vector<float>(4, 0.0f)));
    EXPECT_EQ(mixer.Position(voice), 1.0 / 48000);
    mixer.SetPitch(voice, 1.0f);
    EXPECT_EQ(MixFrames(mixer, 3).left, (std::vector<float>{0.5f, 0.5f, 0.0f}));
}

TEST(Mixer, PauseHoldsThePositionAndResumeGoesOn) {
    Mixer mixer{engine::kNoRamps};
    engine::VoiceId voice = mixer.Play(MakeClip({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}), With(1.0f, 1.0f));
    EXPECT_EQ(MixFrames(mixer, 2).left, (std::vector<float>{0.1f, 0.2f}));

    mixer.SetPaused(voice, true);
    EXPECT_EQ(mixer.State(voice), VoiceState::Paused);
    EXPECT_EQ(MixFrames(mixer, 3).left, (std::vector<float>(3, 0.0f)));
    EXPECT_EQ(mixer.Position(voice), 2.0 / 48000);

    mixer.SetPaused(voice, false);
    EXPECT_TRUE(mixer.IsSounding(voice));
    EXPECT_EQ(MixFrames(mixer, 3).left, (std::vector<float>{0.3f, 0.4f, 0.5f}));
    // Two frames before the pause and three after use up all five samples. The voice is gone as
    // soon as its last sample is mixed, with no further call needed.
    EXPECT_EQ(mixer.State(voice), VoiceState::Gone);
}

TEST(Mixer, LoopWrapsAndInterpolatesAcrossTheSeam) {
    Mixer mixer{engine::kNoRamps};
    engine::VoiceId voice =
        mixer.Play(MakeClip({0.25f, 0.5f, 0.0f, -0.25f}), With(1.0f, 0.5f, true));
    Output out = MixFrames(mixer, 11);
    // After the last sample, -0.25, comes the point halfway back to the first, 0.25.
    EXPECT_EQ(out.left, (std::vector<float>{0.25f, 0.375f, 0.5f, 0.25f, 0.0f, -0.125f, -0.25f, 0.0f,
                                            0.25f, 0.375f, 0.5f}));
    EXPECT_TRUE(mixer.IsSounding(voice));
    // Eleven steps of 0.5 make 5.5 frames; less the clip length of 4 this leaves 1.5, so the
    // reported position is the one inside the clip and not the total time played.
    EXPECT_DOUBLE_EQ(*mixer.Position(voice), 1.5 / 48000);

    // From 1.5 to the end at 4 there are 2.5 frames, or five steps of 0.5, so six frames are
    // enough to finish once looping is off.
    mixer.SetLoop(voice, false);
    MixFrames(mixer, 6);
    EXPECT_EQ(mixer.State(voice), VoiceState::Gone);
}

TEST(Mixer, StartsAtAPositionAndMovesToOne) {
    Mixer mixer{engine::kNoRamps};
    VoiceSettings settings = With(1.0f, 1.0f);
    settings.startSeconds = 2.0 / 48000;
    engine::VoiceId voice = mixer.Play(MakeClip({0.1f, 0.2f, 0.3f, 0.4f}), settings);
    EXPECT_EQ(MixFrames(mixer, 1).left[0], 0.3f);
    mixer.SetPosition(voice, 0.0);
    EXPECT_EQ(MixFrames(mixer, 1).left[0], 0.1f);
    mixer.SetPosition(voice, 10.0);  // past the end: the last frame
    EXPECT_EQ(MixFrames(mixer, 2).left, (std::vector<float>{0.4f, 0.0f}));
}

// Voice and bus volumes multiply: 0.5 * 1.0 * 0.5 gives 0.25 for the first shot and 0.5 * 0.5 *
// 0.5 gives 0.125 for the second. Changing shot after the first Play must not alter the voice
// already started.
TEST(Mixer, OneShotsOnABusOverlapAndStopTogether) {
    Mixer mixer{engine::kNoRamps};
    engine::BusId channel = mixer.CreateBus();
    mixer.SetBusVolume(channel, 0.5f);
    VoiceSettings shot = With(1.0f, 1.0f);
    shot.bus = channel;
    engine::VoiceId first = mixer.Play(MakeClip({0.5f, 0.5f, 0.5f, 0.5f}), shot);
    shot.volume = 0.5f;  // the second one-shot's own scale
    engine::VoiceId second = mixer.Play(MakeClip({0.5f, 0.5f, 0.5f, 0.5f}), shot);

    EXPECT_EQ(MixFrames(mixer, 1).left[0], 0.25f + 0.125f);
    EXPECT_EQ(mixer.VoiceCount(channel), 2);

    mixer.SetBusPaused(channel, true);
    EXPECT_FALSE(mixer.IsBusSounding(channel));
    // A paused bus shows in the state of its voices, unlike SetAllPaused, which leaves the state
    // at Playing.
    EXPECT_EQ(mixer.State(first), VoiceState::Paused);
    EXPECT_EQ(MixFrames(mixer, 1).left[0], 0.0f);
    mixer.SetBusPaused(channel, false);
    EXPECT_TRUE(mixer.IsBusSounding(channel));

    mixer.StopBus(channel);
    EXPECT_EQ(mixer.State(first), VoiceState::Gone);
    EXPECT_EQ(mixer.State(second), VoiceState::Gone);
    EXPECT_FALSE(mixer.IsBusSounding(channel));
    EXPECT_EQ(MixFrames(mixer, 1).left[0], 0.0f);
}

// The bus pitch halves the step, giving 0, 0.5 and 1, and the master volume then halves those
// samples.
TEST(Mixer, BusPitchAndMasterVolumeApplyToEveryVoice) {
    Mixer mixer{engine::kNoRamps};
    engine::BusId bus = mixer.CreateBus();
    mixer.SetBusPitch(bus, 0.5f);
    mixer.SetMasterVolume(0.5f);
    VoiceSettings settings = With(1.0f, 1.0f);
    settings.bus = bus;
    mixer.Play(MakeClip({0.0f, 1.0f}), settings);
    EXPECT_EQ(MixFrames(mixer, 3).left, (std::vector<float>{0.0f, 0.25f, 0.5f}));
}

// The second voice starts after the first has ended, so a stale handle that still reached a voice
// would mute, pause or stop the new one. The last two checks show that it plays on untouched.
TEST(Mixer, HandlesOfEndedVoicesAreHarmless) {
    Mixer mixer{engine::kNoRamps};
    engine::VoiceId ended = mixer.Play(MakeClip({0.5f}), With(1.0f, 1.0f));
    MixFrames(mixer, 2);
    engine::VoiceId next = mixer.Play(MakeClip({0.5f, 0.5f}), With(1.0f, 1.0f));

    EXPECT_NE(next, ended);
    EXPECT_EQ(mixer.State(ended), VoiceState::Gone);
    EXPECT_EQ(mixer.Position(ended), std::nullopt);
    mixer.SetVolume(ended, 0.0f);
    mixer.SetPaused(ended, true);
    mixer.Stop(ended);
    EXPECT_TRUE(mixer.IsSounding(next));
    EXPECT_EQ(MixFrames(mixer, 1).left[0], 0.5f);
}

// A refused Play returns an id that tests false and leaves no voice behind, which the count over
// all buses confirms.
TEST(Mixer, RefusesNoClipAndUnknownBuses) {
    Mixer mixer{engine::kNoRamps};
    EXPECT_FALSE(mixer.Play(nullptr));
    engine::BusId removed = mixer.CreateBus();
    mixer.RemoveBus(removed);
    VoiceSettings settings;
    settings.bus = removed;
    EXPECT_FALSE(mixer.Play(MakeClip({0.5f}), settings));
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

// The voice shares ownership of the clip, so dropping the caller's pointer in mid-play must not
// free the samples. Mixing all 100 frames reads the clip to its end.
TEST(Mixer, AVoiceOutlivesEveryOtherHolderOfItsClip) {
    Mixer mixer{engine::kNoRamps};
    engine::AudioClipPtr clip = MakeClip(std::vector<float>(100, 0.25f));
    engine::VoiceId voice = mixer.Play(clip, With(1.0f, 1.0f));
    clip.reset();  // unloaded while it plays
    EXPECT_EQ(MixFrames(mixer, 100).left, std::vector<float>(100, 0.25f));
    EXPECT_EQ(mixer.State(voice), VoiceState::Gone);
}

}  // namespace

namespace {

// Sample 0.2 comes straight after the hold, so the two silent frames did not move the position.
TEST(Mixer, PausingEverythingHoldsEachVoiceWhereItIs) {
    Mixer mixer{engine::kNoRamps};
    engine::VoiceId voice = mixer.Play(MakeClip({0.1f, 0.2f, 0.3f, 0.4f}, 1, 48000));
    MixFrames(mixer, 1);
    mixer.SetAllPaused(true);
    Output held = MixFrames(mixer, 2);
    EXPECT_EQ(held.left, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(mixer.State(voice), VoiceState::Playing) << "the voice's own state is kept";
    mixer.SetAllPaused(false);
    EXPECT_EQ(MixFrames(mixer, 1).left, (std::vector<float>{0.2f}));
}

}  // namespace
