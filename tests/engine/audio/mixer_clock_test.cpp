/*
 * Drives the mixer through MixerClock in steps of seconds and checks how many frames come out,
 * what reaches a WavWriter and what peak is reported. The recording tests play a tone, attach a
 * writer to the clock and advance it, and they read the file back only once the writer is closed
 * or destroyed. The last test uses a writer alone, on a path it cannot open.
 */
#include "engine/audio/mixer_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_test_files.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_writer.h"
#include "engine/log/log.h"

namespace {

using audio_testing::MakeClip;
using audio_testing::Sine;
using audio_testing::TempFolder;

// One second holds exactly 441 cycles, so the looped tone joins its own start without a jump.
engine::AudioClipPtr TestTone() {
    return MakeClip(Sine(48000, 1, 48000, 441.0));
}

// Steps of any size must add up to the same frames and the same sound.
TEST(MixerClock, StepSplitsGiveTheSameRecording) {
    TempFolder folder;
    struct Split {
        const char* file;
        int steps;
        double step;
    };
    std::vector<std::vector<float>> recordings;
    // A seventh of a second is about 6857.14 frames, so the clock has to carry the fraction from
    // step to step for seven of them to reach 48000.
    for (Split split : {Split{"one.wav", 1, 1.0}, Split{"sixtieths.wav", 60, 1.0 / 60},
                        Split{"thirds.wav", 3, 1.0 / 3}, Split{"odd.wav", 7, 1.0 / 7}}) {
        engine::Mixer mixer;
        mixer.Play(TestTone(), engine::VoiceSettings{0.5f, 1.0f, true});
        engine::MixerClock clock(mixer);
        {
            // The inner scope destroys the writer before the file is decoded. The clock was given
            // only a pointer to it, so it must not advance after that.
            engine::WavWriter writer(folder.path() / split.file, engine::Mixer::kSampleRate, 2);
            clock.RecordTo(&writer);
            for (int i = 0; i < split.steps; ++i)
                clock.Advance(split.step);
            EXPECT_EQ(writer.framesWritten(), 48000) << split.file;
        }
        EXPECT_EQ(clock.framesMixed(), 48000) << split.file;
        // The tone's amplitude of 0.5 times the voice's volume of 0.5.
        EXPECT_NEAR(clock.peak(), 0.25f, 1e-3f);
        engine::AudioClipPtr recorded = engine::DecodeClip(folder.path() / split.file);
        ASSERT_NE(recorded, nullptr);
        EXPECT_EQ(recorded->channels(), 2);
        EXPECT_EQ(recorded->sampleRate(), 48000);
        recordings.push_back(recorded->samples());
    }
    for (const std::vector<float>& recording : recordings)
        EXPECT_EQ(recording, recordings[0]);
}

TEST(MixerClock, RecordsWhatTheMixerPlayed) {
    TempFolder folder;
    engine::Mixer mixer{engine::kNoRamps};
    engine::AudioClipPtr tone = TestTone();
    mixer.Play(tone, engine::VoiceSettings{0.5f, 1.0f, false});
    engine::MixerClock clock(mixer);
    engine::WavWriter writer(folder.path() / "out.wav", engine::Mixer::kSampleRate, 2);
    clock.RecordTo(&writer);
    clock.Advance(0.1);
    // Closed by hand here, because the writer is still in scope when the file is read.
    writer.Close();

    engine::AudioClipPtr recorded = engine::DecodeClip(folder.path() / "out.wav");
    ASSERT_NE(recorded, nullptr);
    ASSERT_EQ(recorded->frameCount(), 4800);
    std::vector<float> source = tone->samples(), mixed = recorded->samples();
    for (std::size_t i = 0; i < 4800; ++i) {
        // The mono source goes to both sides at half volume; the tolerance leaves room for
        // rounding on the way through the file.
        float expected = source[i] * 0.5f;
        ASSERT_NEAR(mixed[2 * i], expected, 1.0f / 16000) << i;
        ASSERT_NEAR(mixed[2 * i + 1], expected, 1.0f / 16000) << i;
    }
}

TEST(MixerClock, IgnoresStepsThatAreNotPositive) {
    engine::Mixer mixer;
    engine::MixerClock clock(mixer);
    clock.Advance(-1.0);
    clock.Advance(0.0);
    clock.Advance(std::nan(""));
    clock.Advance(INFINITY);
    EXPECT_EQ(clock.framesMixed(), 0);
    // The ignored steps must leave nothing behind in the clock: half a second still gives exactly
    // 24000 frames.
    clock.Advance(0.5);
    EXPECT_EQ(clock.framesMixed(), 24000);
}

TEST(WavWriter, AFileThatCannotBeMadeWarnsOnceAndDropsTheAudio) {
    engine::LogCapture capture;
    engine::WavWriter writer("/nonexistent-folder/out.wav", 48000, 2);
    EXPECT_FALSE(writer.isOpen());
    float frame[2] = {0.5f, 0.5f};
    // Appending to a writer that never opened must count no frames and add no second warning.
    writer.Append(frame, 1);
    EXPECT_EQ(writer.framesWritten(), 0);
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
