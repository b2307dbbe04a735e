/*
 * Checks how sound files become clips, by DecodeClip in one go and by ClipDecodeJob, which is
 * stepped until done and then gives up its clip through Take. The tests write their own files into
 * a temporary folder, decode them and compare the result with the samples written or with the
 * other way of decoding. The two ways report failure differently: DecodeClip logs one warning,
 * while the job hands the reason to its caller and logs nothing. The last tests build clips
 * straight from samples.
 */
#include "engine/audio/clip_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "audio_test_files.h"
#include "engine/log/log.h"

namespace {

using audio_testing::Sine;
using audio_testing::TempFolder;
using audio_testing::WriteBytes;
using audio_testing::WriteSoundFile;

struct DecodeCase {
    const char* file;
    int format;
    int channels;
    int rate;
    float tolerance;  // lossy formats only keep the shape
};

// The instantiated suite is named Formats/ClipDecoding, so the plain TESTs under ClipDecoding form
// a suite of their own and take no parameter.
class ClipDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ClipDecoding, KeepsRateChannelsAndSamples) {
    const DecodeCase& c = GetParam();
    TempFolder folder;
    // A quarter of a second, rounded down: 22050 / 4 gives 5512 frames, so the length is checked
    // against the frames and not against 0.25.
    const int frames = c.rate / 4;
    std::vector<float> written = Sine(frames, c.channels, c.rate, 440.0);
    WriteSoundFile(folder.path() / c.file, c.format, c.channels, c.rate, written);

    engine::AudioClipPtr clip = engine::DecodeClip(folder.path() / c.file);

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    ASSERT_EQ(clip->frameCount(), frames);
    EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(frames) / c.rate);
    std::vector<float> decoded = clip->samples();
    // The loop below indexes both vectors by the size of one, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(decoded.size(), written.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < written.size(); ++i)
        worst = std::max(worst, std::fabs(decoded[i] - written[i]));
    EXPECT_LE(worst, c.tolerance);
}

// A 16-bit sample moves in steps of 1/32768, so 1/16384 allows two steps; the 24-bit case allows
// about eight of its own. Float WAV has to come back exactly, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, ClipDecoding,
    ::testing::Values(
        DecodeCase{"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 1.0f / 16384},
        DecodeCase{"stereo float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 0.0f},
        DecodeCase{"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 32000, 1.0f / 16384},
        DecodeCase{"stereo(Transition).flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 96000,
                   1.0f / 1000000},
        DecodeCase{"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 48000, 0.05f},
        DecodeCase{"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 16000, 0.05f}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, and each name
        // once: "stereo(Transition).flac" becomes "stereo_Transition__flac". Files that differ
        // only in punctuation would clash.
        std::string name;
        for (char c : std::string(info.param.file))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Decoded a slice at a time, every format gives the clip of a decode in one
// go, sample for sample, in as many steps as its slices.
TEST_P(ClipDecoding, InSlicesGivesTheSameClip) {
    const DecodeCase& c = GetParam();
    TempFolder folder;
    const int frames = c.rate / 4;
    WriteSoundFile(folder.path() / c.file, c.format, c.channels, c.rate,
                   Sine(frames, c.channels, c.rate, 440.0));
    engine::AudioClipPtr whole = engine::DecodeClip(folder.path() / c.file);
    ASSERT_NE(whole, nullptr);

    constexpr int kSlice = 1000;
    engine::ClipDecodeJob job(folder.path() / c.file, "sliced");
    // Starts at 1 because the Step that returns true ends the loop uncounted. 5512 frames take 6
    // steps; 12000 take exactly 12, so the last full slice must itself report the end, without an
    // empty step after it.
    int steps = 1;
    while (!job.Step(kSlice))
        ++steps;
    EXPECT_EQ(steps, (frames + kSlice - 1) / kSlice);
    EXPECT_TRUE(job.Step(kSlice)) << "done stays done";
    std::string why;
    engine::AudioClipPtr sliced = job.Take(why);
    ASSERT_NE(sliced, nullptr) << why;
    EXPECT_EQ(sliced->name(), "sliced");
    EXPECT_EQ(sliced->channels(), whole->channels());
    EXPECT_EQ(sliced->sampleRate(), whole->sampleRate());
    // Both ways must also agree on whether the clip offers 16-bit samples.
    EXPECT_EQ(sliced->pcm16Samples() != nullptr, whole->pcm16Samples() != nullptr);
    EXPECT_EQ(sliced->samples(), whole->samples());
}

TEST(ClipDecoding, InSlicesBadFilesFinishAtOnceWithTheReasonAndNoWord) {
    TempFolder folder;
    WriteBytes(folder.path() / "garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    WriteSoundFile(folder.path() / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, {});
    std::vector<float> three = {0.1f, 0.2f, 0.3f, -0.1f, -0.2f, -0.3f};
    WriteSoundFile(folder.path() / "three.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 3, 8000, three);
    engine::LogCapture capture;
    for (const char* name : {"missing.wav", "garbage.wav", "empty.wav"}) {
        engine::ClipDecodeJob job(folder.path() / name, name);
        // A file that cannot be opened, one that cannot be parsed and one with no frames all count
        // as finished after the first step; only Take tells failure from success.
        EXPECT_TRUE(job.Step(1000)) << name;
        std::string why;
        EXPECT_EQ(job.Take(why), nullptr) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    // More channels than kept: decoded whole by the first step.
    engine::ClipDecodeJob job(folder.path() / "three.wav", "three");
    EXPECT_TRUE(job.Step(1));
    std::string why;
    engine::AudioClipPtr clip = job.Take(why);
    ASSERT_NE(clip, nullptr) << why;
    // Two frames of three channels went in; 0.3 and -0.3, the third of each, are dropped.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.1f, 0.2f, -0.1f, -0.2f}));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(ClipDecoding, KeepsTheFirstTwoOfMoreChannels) {
    TempFolder folder;
    std::vector<float> written = {0.1f, 0.2f, 0.3f, -0.1f, -0.2f, -0.3f};
    WriteSoundFile(folder.path() / "three.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 3, 8000, written);

    engine::AudioClipPtr clip = engine::DecodeClip(folder.path() / "three.wav");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.1f, 0.2f, -0.1f, -0.2f}));
}

TEST(ClipDecoding, BadFilesGiveOneWarningAndNoClip) {
    TempFolder folder;
    WriteBytes(folder.path() / "garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    WriteBytes(folder.path() / "text.ogg", "not an ogg stream at all");
    WriteSoundFile(folder.path() / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, {});

    for (const char* name : {"missing.wav", "garbage.wav", "text.ogg", "empty.wav"}) {
        // A fresh capture for each file, so that the count of one is per file and not a running
        // total.
        engine::LogCapture capture;
        EXPECT_EQ(engine::DecodeClip(folder.path() / name), nullptr) << name;
        ASSERT_EQ(capture.lines().size(), 1u) << name;
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(capture.lines()[0].text.find(name), std::string::npos) << capture.lines()[0].text;
    }
}

// A WAV header for `dataBytes` of 16-bit stereo at 48 kHz, the file made that
// long without writing it (a sparse file: no disk space is taken).
void WriteHugeWav(const std::filesystem::path& file, std::uint32_t dataBytes) {
    // WAV numbers are stored lowest byte first: 48000, or 0xBB80, is written as 80 BB 00 00.
    auto word = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto half = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // The RIFF size leaves out its own first 8 bytes, so a 44-byte header adds 36 to the data.
    // Then come PCM (1), 2 channels, the rate, bytes per second, 4 bytes per frame and 16 bits per
    // sample; these must agree with each other.
    std::string header = "RIFF" + word(36 + dataBytes) + "WAVEfmt " + word(16) + half(1) + half(2) +
                         word(48000) + word(48000 * 4) + half(4) + half(16) + "data" +
                         word(dataBytes);
    WriteBytes(file, header);
    std::filesystem::resize_file(file, header.size() + dataBytes);
}

// A recording hours long would take gigabytes once decoded: it is refused
// from its header, before any of it is read, with a warning saying why.
TEST(ClipDecoding, AClipOverTheSizeLimitIsRefusedUnread) {
    TempFolder folder;
    // One stereo frame of 4 bytes over the limit. 256 MB at 192000 bytes a second is about 1398 s,
    // the 23 min of the message; the extra frame is lost in rounding, so both sizes read 256 MB.
    const std::uint32_t overLimit = static_cast<std::uint32_t>(engine::kMostClipBytes) + 4;
    WriteHugeWav(folder.path() / "long_music.wav", overLimit);
    engine::LogCapture capture;
    EXPECT_EQ(engine::DecodeClip(folder.path() / "long_music.wav"), nullptr);
    ASSERT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
    const std::string warning = capture.texts(engine::LogLevel::Warning)[0];
    EXPECT_NE(warning.find("long_music.wav: it holds 23 min of sound, 256 MB decoded, more than "
                           "the 256 MB a clip may take"),
              std::string::npos)
        << warning;
    // Four gigabytes claimed: the same, and as quick.
    WriteHugeWav(folder.path() / "huge.wav", 0xFFFF0000u);
    // Adding 36 to 0xFFFF0000 still fits in 32 bits, so the size in the header does not wrap.
    EXPECT_EQ(engine::DecodeClip(folder.path() / "huge.wav"), nullptr);
}

// In turn: more than two channels, no channels, no rate, no samples, and three samples that do not
// divide into stereo frames.
TEST(AudioClip, RefusesDataThatIsNoClip) {
    EXPECT_EQ(engine::AudioClip::Create("x", 3, 48000, {0, 0, 0}), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("x", 0, 48000, {0}), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("x", 1, 0, {0}), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("x", 1, 48000, {}), nullptr);
    EXPECT_EQ(engine::AudioClip::Create("x", 2, 48000, {0, 0, 0}), nullptr);
}

TEST(AudioClip, SilencesSamplesThatAreNotFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Bad samples are replaced where they stand, not removed, which would shift the later ones
    // into the other channel.
    auto clip = engine::AudioClip::Create("x", 2, 48000, {0.5f, nan, -inf, 0.25f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(clip->frameCount(), 2);
}

}  // namespace
