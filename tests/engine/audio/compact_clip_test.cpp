// 16-bit clips kept as 16-bit, and the mixer's shortcuts: each must sound
// exactly like the plain way it stands in for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "audio_test_files.h"
#include "engine/audio/block_peak.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/master_limiter.h"
#include "engine/audio/mixer.h"

namespace {

using audio_testing::MakeClip;
using audio_testing::TempFolder;
using audio_testing::WriteSoundFile;
using engine::Mixer;

// A rough, deterministic signal of whole 16-bit steps.
std::vector<std::int16_t> Pcm(std::size_t count) {
    std::vector<std::int16_t> pcm(count);
    std::uint32_t x = 12345;
    for (std::int16_t& s : pcm) {
        x = x * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>((x >> 16) % 40000 - 20000);
    }
    return pcm;
}

std::vector<float> AsFloats(const std::vector<std::int16_t>& pcm) {
    std::vector<float> out;
    for (std::int16_t s : pcm)
        out.push_back(s / 32768.0f);
    return out;
}

engine::AudioClipPtr Pcm16Clip(const std::vector<std::int16_t>& pcm, int channels, int rate) {
    auto data = std::make_unique<std::int16_t[]>(pcm.size());
    std::copy(pcm.begin(), pcm.end(), data.get());
    return engine::AudioClip::CreatePcm16("pcm", channels, rate, std::move(data), pcm.size());
}

// Plays the clip with the settings and returns `blocks` blocks of the mix.
std::vector<float> Play(engine::AudioClipPtr clip, const engine::VoiceSettings& settings,
                        engine::GainRamps ramps, int blocks) {
    Mixer mixer{ramps};
    mixer.Play(std::move(clip), settings);
    std::vector<float> out(static_cast<std::size_t>(blocks) * 1000 * 2);
    for (int b = 0; b < blocks; ++b)
        mixer.Mix(out.data() + b * 2000, 1000);
    return out;
}

struct PlayCase {
    const char* what;
    int channels;
    int rate;
    float pitch;
    bool loop;
    double start;
};

class CompactClip : public ::testing::TestWithParam<PlayCase> {};

TEST_P(CompactClip, MixesExactlyLikeTheSameSamplesAsFloats) {
    const PlayCase& c = GetParam();
    std::vector<std::int16_t> pcm = Pcm(static_cast<std::size_t>(2999 * c.channels));
    engine::VoiceSettings settings;
    settings.volume = 0.7f;
    settings.pitch = c.pitch;
    settings.loop = c.loop;
    settings.startSeconds = c.start;
    for (engine::GainRamps ramps : {engine::kNoRamps, engine::GainRamps{}}) {
        std::vector<float> compact = Play(Pcm16Clip(pcm, c.channels, c.rate), settings, ramps, 5);
        std::vector<float> full =
            Play(MakeClip(AsFloats(pcm), c.channels, c.rate), settings, ramps, 5);
        EXPECT_EQ(compact, full) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompactClip,
                         ::testing::Values(PlayCase{"mono", 1, 48000, 1.0f, false, 0.0},
                                           PlayCase{"stereo looped", 2, 48000, 1.0f, true, 0.0},
                                           PlayCase{"own rate", 1, 22050, 1.0f, true, 0.0},
                                           PlayCase{"pitched", 2, 48000, 1.3f, true, 0.0},
                                           PlayCase{"between frames", 1, 48000, 1.0f, false,
                                                    0.5 / 48000}));

TEST(CompactClip, SixteenBitFilesDecodeToHalfTheMemoryAndTheSameSamples) {
    TempFolder folder;
    std::vector<float> written = AsFloats(Pcm(2000));
    WriteSoundFile(folder.path() / "pcm.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, written);
    WriteSoundFile(folder.path() / "float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, written);

    engine::AudioClipPtr pcm = engine::DecodeClip(folder.path() / "pcm.wav");
    engine::AudioClipPtr full = engine::DecodeClip(folder.path() / "float.wav");

    ASSERT_NE(pcm, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_NE(pcm->pcm16Samples(), nullptr);
    EXPECT_EQ(pcm->bytes(), written.size() * sizeof(std::int16_t));
    EXPECT_NE(full->floatSamples(), nullptr) << "other formats stay as floats";
    EXPECT_EQ(full->bytes(), written.size() * sizeof(float));
    EXPECT_EQ(full->samples(), written);
    // Exactly the floats the library itself reads from the 16-bit file.
    SF_INFO info{};
    SNDFILE* file = sf_open((folder.path() / "pcm.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> asRead(written.size());
    EXPECT_EQ(sf_readf_float(file, asRead.data(), 1000), 1000);
    sf_close(file);
    EXPECT_EQ(pcm->samples(), asRead);
}

// A start ramps the gain up frame by frame, on the straight path as on the
// interpolating one: a clip of ones shows the gain itself.
TEST(CompactClip, AStartRampsUpFrameByFrame) {
    for (float pitch : {1.0f, 0.5f}) {
        Mixer mixer{engine::GainRamps{96, 240, 800}};
        engine::VoiceSettings settings;
        settings.volume = 0.5f;
        settings.pitch = pitch;
        mixer.Play(MakeClip(std::vector<float>(4000, 1.0f)), settings);
        std::vector<float> out(200 * 2);
        mixer.Mix(out.data(), 200);
        float gain = 0.0f;
        const float step = 0.5f / 96;
        for (std::size_t i = 0; i < 96; ++i, gain += step)
            ASSERT_EQ(out[2 * i], gain) << pitch << " " << i;
        for (std::size_t i = 96; i < 200; ++i)
            ASSERT_EQ(out[2 * i + 1], 0.5f) << pitch << " " << i;
    }
}

// A voice turned all the way down adds nothing but keeps moving through its
// clip: turned up again, it is where it would have been.
TEST(CompactClip, AVoiceAtZeroVolumeKeepsItsPlace) {
    for (float pitch : {1.0f, 0.75f}) {
        std::vector<float> samples = AsFloats(Pcm(1500));
        Mixer quiet{engine::kNoRamps}, loud{engine::kNoRamps};
        engine::VoiceSettings settings;
        settings.pitch = pitch;
        settings.loop = true;
        engine::VoiceId q = quiet.Play(MakeClip(samples), settings);
        engine::VoiceId l = loud.Play(MakeClip(samples), settings);
        quiet.SetVolume(q, 0.0f);
        std::vector<float> a(2000 * 2), b(2000 * 2);
        quiet.Mix(a.data(), 2000);
        EXPECT_EQ(a, std::vector<float>(a.size(), 0.0f)) << pitch;
        loud.Mix(b.data(), 2000);
        EXPECT_EQ(quiet.Position(q), loud.Position(l)) << pitch;
        quiet.SetVolume(q, 1.0f);
        quiet.Mix(a.data(), 2000);
        loud.Mix(b.data(), 2000);
        EXPECT_EQ(a, b) << pitch;
    }
}

// The block scan works eight samples at a time: the peak may sit in any lane,
// in the tail past the last eight, or be negative.
TEST(CompactClip, TheBlockPeakFindsTheLoudestSampleAnywhere) {
    EXPECT_EQ(engine::BlockPeak(nullptr, 0), 0.0f);
    for (std::size_t count : {1u, 7u, 8u, 9u, 21u, 2048u}) {
        for (std::size_t at = 0; at < count; at += (count > 30 ? 97 : 1)) {
            std::vector<float> samples(count, 0.25f);
            samples[at] = at % 2 ? -0.75f : 0.75f;
            EXPECT_EQ(engine::BlockPeak(samples.data(), count), 0.75f) << count << " " << at;
        }
    }
}

// A loud block turns the gain down; the quiet blocks after it still come up
// slowly, not at once.
TEST(CompactClip, TheLimiterRecoversOverQuietBlocks) {
    engine::MasterLimiter limiter;
    std::vector<float> loud(200, 1.5f), quiet(200, 0.1f);
    limiter.Process(loud.data(), 100);
    float after = limiter.gain();
    ASSERT_LT(after, 1.0f);
    limiter.Process(quiet.data(), 100);
    EXPECT_GT(limiter.gain(), after);
    EXPECT_LT(limiter.gain(), 1.0f);
    EXPECT_LT(quiet[0], 0.1f);

    // Within a second or two it is back at exactly 1, and leaves samples alone.
    for (int block = 0; block < 100; ++block) {
        std::vector<float> more(2048, 0.1f);
        limiter.Process(more.data(), 1024);
    }
    EXPECT_EQ(limiter.gain(), 1.0f);
    std::vector<float> last(2048, 0.1f);
    limiter.Process(last.data(), 1024);
    EXPECT_EQ(last, std::vector<float>(2048, 0.1f));
}

}  // namespace
