/*
 * Writes real sound files to a temporary folder and checks how clips are found, cached, kept after
 * unloading and fetched ahead. The clip store is reached through static calls, so its root, cache,
 * budget and fetch mode are shared by the whole process, and the fixtures put them back. Several
 * tests rewrite a file with another frame count after it was decoded: the old length then shows
 * that the disk was not read again. Others compare clip pointers, where equality means the same
 * decoded object. Loading moves a clip from the kept bytes to the cached count.
 */
#include "engine/audio/resources.h"

#include <gtest/gtest.h>

#include "audio_test_files.h"
#include "engine/app_services/application.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/clip_prefetcher.h"
#include "engine/audio/mixer.h"
#include "engine/log/log.h"

namespace {

using audio_testing::Sine;
using audio_testing::TempFolder;
using audio_testing::WriteBytes;
using audio_testing::WriteSoundFile;

// libsndfile format words: a container combined with a sample encoding. WAV and FLAC both use
// 16-bit PCM here, which is why the byte counts below are frames times sizeof(std::int16_t).
constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;

// A clip root of its own, and an empty cache, for each test.
class ResourcesTest : public ::testing::Test {
  protected:
    // The cache is static, so a clip left by an earlier test under the same relative path could
    // otherwise answer a load in this one.
    void SetUp() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(mRoot.path());
    }
    // Runs before mRoot is destroyed, so the store stops pointing at the folder before it goes.
    // The budget is put back to 96 MiB (96 << 20 bytes) because one test shrinks it to a single
    // clip.
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
        engine::Resources::SetKeptBudget(std::size_t{96} << 20);
    }

    // Mono at 48 kHz, so the default 480 frames last 10 ms and take 960 bytes as 16-bit samples.
    // Writing the same path again with another frame count is how tests change a file behind the
    // store's back.
    void Write(const std::string& relative, int format, int frames = 480) {
        WriteSoundFile(mRoot.path() / relative, format, 1, 48000, Sine(frames, 1, 48000, 500.0));
    }

    // Dereferences every entry, so a null clip in the list would crash here instead of failing an
    // expectation.
    static std::vector<std::string> Names(const std::vector<engine::AudioClipPtr>& clips) {
        std::vector<std::string> names;
        for (const engine::AudioClipPtr& clip : clips)
            names.push_back(clip->name());
        return names;
    }

    // GoogleTest builds a new fixture object for each test, so no files carry over from one test
    // to the next.
    TempFolder mRoot;
};

// Callers pass no extension, and the clip's name is the last part of the path without its folder.
// The FLAC gets 960 frames instead of 480, so its length also shows which file was decoded.
TEST_F(ResourcesTest, LoadsAClipByPathTryingEachFormat) {
    Write("Screen1/swipe.ogg", kOgg);
    Write("Screen1/music.flac", kFlac, 960);
    Write("party_music.wav", kWav);

    engine::AudioClipPtr swipe = engine::Resources::LoadClip("Screen1/swipe");
    engine::AudioClipPtr music = engine::Resources::LoadClip("Screen1/music");
    engine::AudioClipPtr party = engine::Resources::LoadClip("party_music");

    ASSERT_NE(swipe, nullptr);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(swipe->name(), "swipe");
    EXPECT_EQ(music->frameCount(), 960);
    EXPECT_EQ(party->name(), "party_music");
}

TEST_F(ResourcesTest, LoadsAFolderInNameOrderWithNamesKeptExactly) {
    Write("Screen4/b - Eats.wav", kWav);
    Write("Screen4/a(Transition).ogg", kOgg);
    Write("Screen4/a(Transition).wav", kWav);  // same clip twice: the WAV wins
    Write("Screen4/C upper.flac", kFlac);
    Write("Screen4/Inner/skipped.wav", kWav);
    WriteBytes(mRoot.path() / "Screen4" / "notes.txt", "not a clip");

    std::vector<engine::AudioClipPtr> clips = engine::Resources::LoadAllClips("Screen4");

    // Capital C sorts before lower-case a, so the order is by character code and not alphabetical
    // regardless of case. The subfolder's clip and the text file are both left out.
    EXPECT_EQ(Names(clips), (std::vector<std::string>{"C upper", "a(Transition)", "b - Eats"}));
    // Compares pointers: a folder load and a single load must share one cache entry for the same
    // path.
    EXPECT_EQ(clips[1], engine::Resources::LoadClip("Screen4/a(Transition)"));
    EXPECT_EQ(engine::Resources::LoadAllClips("Screen4"), clips) << "the same order every time";
}

TEST_F(ResourcesTest, ASecondLoadComesFromTheCacheUntilUnloaded) {
    Write("General/popin.wav", kWav);
    engine::AudioClipPtr first = engine::Resources::LoadClip("General/popin");
    EXPECT_EQ(engine::Resources::LoadClip("General/popin"), first);
    EXPECT_EQ(engine::Resources::CachedClipCount(), 1);

    engine::Mixer mixer;
    // The loop is needed: the clip has 480 frames and the mix below takes 1000, so a one-shot
    // would have ended before IsSounding is asked.
    engine::VoiceId voice = mixer.Play(first, engine::VoiceSettings{1.0f, 1.0f, true});
    engine::Resources::UnloadClip(first);
    first.reset();

    EXPECT_EQ(engine::Resources::CachedClipCount(), 0);
    std::vector<float> block(2 * 1000);
    mixer.Mix(block.data(), 1000);  // the voice plays on with its own copy
    EXPECT_TRUE(mixer.IsSounding(voice));
    EXPECT_NE(engine::Resources::LoadClip("General/popin"), nullptr);
}

TEST_F(ResourcesTest, TheReclaimerDropsOnlyClipsNobodyHolds) {
    Write("Pipes/kept.wav", kWav);
    Write("Pipes/loose.wav", kWav);
    engine::AudioClipPtr kept = engine::Resources::LoadClip("Pipes/kept");
    engine::AudioClipPtr loose = engine::Resources::LoadClip("Pipes/loose");
    // Leaves the store as the holder of this clip, while the test still holds the other one.
    loose.reset();

    // Called through Application, so the test also covers the link from there to the clip store.
    engine::Application::ReclaimUnusedResources();

    EXPECT_EQ(engine::Resources::CachedClipCount(), 1);
    EXPECT_EQ(engine::Resources::LoadClip("Pipes/kept"), kept);
    EXPECT_NE(engine::Resources::LoadClip("Pipes/loose"), nullptr) << "decoded anew";
}

// A screen change reclaims memory just before the next screen loads the
// folder fetched for it: that folder must not be decoded a second time.
TEST_F(ResourcesTest, TheReclaimerKeepsWhatWasFetchedAheadAndDropsUnloadedClips) {
    Write("Screen1/old.wav", kWav);
    Write("Screen2/next.wav", kWav);
    engine::AudioClipPtr old = engine::Resources::LoadClip("Screen1/old");
    // The test goes on holding the old clip. Its address therefore cannot be reused, and the
    // pointer comparison at the end really tells a new decode from the old one.
    engine::Resources::UnloadClip(old);
    engine::Resources::FetchAhead("Screen2");
    // The fetch has to be finished before the file is rewritten, or the fetch itself could read
    // the 48-frame version.
    engine::Resources::WaitForFetches();
    Write("Screen2/next.wav", kWav, 48);  // a decode now would see the change

    engine::Application::ReclaimUnusedResources();

    // 960 bytes, the fetched clip alone. Had the unloaded clip survived the reclaim, the sum would
    // be 1920.
    EXPECT_EQ(engine::Resources::KeptBytes(), 480 * sizeof(std::int16_t));
    EXPECT_EQ(engine::Resources::LoadClip("Screen2/next")->frameCount(), 480)
        << "not decoded again";
    EXPECT_NE(engine::Resources::LoadClip("Screen1/old"), old) << "unloaded: decoded anew";
}

TEST_F(ResourcesTest, MissingClipsAreQuietAndBrokenOnesWarnOnce) {
    WriteBytes(mRoot.path() / "Screen1" / "broken.wav", "RIFF....WAVEjunk");
    Write("Screen1/good.wav", kWav);
    engine::LogCapture capture;

    EXPECT_EQ(engine::Resources::LoadClip("Screen1/absent"), nullptr);
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_EQ(engine::Resources::LoadClip("Screen1/broken"), nullptr);
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);

    // Starts a fresh count. A failed decode is not remembered, so the folder load tries the broken
    // file again and must log one warning of its own.
    capture.Clear();
    EXPECT_EQ(Names(engine::Resources::LoadAllClips("Screen1")),
              (std::vector<std::string>{"good"}));
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u) << "the broken file, once more";
}

// A missing folder is reported, unlike a missing single clip, which returns null without a log
// line.
TEST_F(ResourcesTest, AMissingFolderWarnsAndGivesNoClips) {
    engine::LogCapture capture;
    EXPECT_TRUE(engine::Resources::LoadAllClips("NoSuchScreen").empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(capture.lines()[0].text.find("NoSuchScreen"), std::string::npos);
}

TEST_F(ResourcesTest, TheRootCanBeMovedAndReset) {
    TempFolder other;
    WriteSoundFile(other.path() / "General" / "only_here.wav", kWav, 1, 48000,
                   Sine(100, 1, 48000, 300));
    // This miss must not be remembered: the same path has to succeed once the root has moved.
    EXPECT_EQ(engine::Resources::LoadClip("General/only_here"), nullptr);
    engine::Resources::SetRoot(other.path());
    EXPECT_EQ(engine::Resources::Root(), other.path());
    EXPECT_NE(engine::Resources::LoadClip("General/only_here"), nullptr);
    // Done inside the test because the other folder is destroyed when the test body ends, before
    // TearDown runs.
    engine::Resources::ResetRoot();
    EXPECT_NE(engine::Resources::Root(), other.path());
}

// Going back to a screen finds its clips decoded still, up to the budget.
TEST_F(ResourcesTest, UnloadedClipsAreKeptWithinTheBudget) {
    Write("Screen1/a.wav", kWav, 4800);
    Write("Screen1/b.wav", kWav, 4800);
    engine::AudioClipPtr a = engine::Resources::LoadClip("Screen1/a");
    engine::AudioClipPtr b = engine::Resources::LoadClip("Screen1/b");
    const std::size_t oneClip = a->bytes();

    // Each clip takes 4800 * 2 = 9600 bytes and the budget is set to just that. Unloading the
    // second brings the total to 19200, so the one unloaded first is dropped.
    engine::Resources::SetKeptBudget(oneClip);
    engine::Resources::UnloadClip(a);
    engine::Resources::UnloadClip(b);  // pushes a out
    EXPECT_EQ(engine::Resources::KeptBytes(), oneClip);
    // A kept clip does not count as loaded, though its samples are still in memory.
    EXPECT_FALSE(engine::Resources::IsLoaded("Screen1/b"));
    EXPECT_EQ(engine::Resources::LoadClip("Screen1/b"), b) << "kept, not decoded again";
    EXPECT_NE(engine::Resources::LoadClip("Screen1/a"), a) << "over the budget: decoded again";
    EXPECT_TRUE(engine::Resources::IsLoaded("Screen1/a"));
}

// What the loader's thread decoded is what the later load hands out: the
// file changed on disk in between shows it was not read again.
TEST_F(ResourcesTest, AFolderFetchedAheadLoadsWithoutDecoding) {
    Write("Screen2/one.wav", kWav, 480);
    Write("Screen2/two.wav", kWav, 960);
    engine::Resources::FetchAhead("Screen2");
    engine::Resources::FetchAhead("NoSuchScreen");  // quietly nothing
    engine::Resources::WaitForFetches();
    // 1440 frames at 2 bytes make 2880. As floats they would take 5760.
    EXPECT_EQ(engine::Resources::KeptBytes(), (480 + 960) * sizeof(std::int16_t))
        << "kept as 16-bit";
    EXPECT_EQ(engine::Resources::CachedClipCount(), 0) << "fetched is not loaded";
    Write("Screen2/one.wav", kWav, 48);

    engine::LogCapture capture;
    std::vector<engine::AudioClipPtr> clips = engine::Resources::LoadAllClips("Screen2");
    ASSERT_EQ(Names(clips), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(clips[0]->frameCount(), 480);
    // Loading takes the clips out of the kept store, so they no longer count against the budget.
    EXPECT_EQ(engine::Resources::KeptBytes(), 0u);
    EXPECT_TRUE(capture.lines().empty());
}

// The fetch thread writes no log line; the load that meets the broken file
// tries it itself and warns once, as without the fetch.
TEST_F(ResourcesTest, ABrokenFileFetchedAheadWarnsOnceWhenLoaded) {
    WriteBytes(mRoot.path() / "Screen2/broken.wav", "RIFF....WAVEjunk");
    Write("Screen2/fine.wav", kWav);
    // Opened before the fetch starts, so a line logged during the fetch would be caught as well.
    engine::LogCapture capture;
    engine::Resources::FetchAhead("Screen2");
    engine::Resources::WaitForFetches();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(Names(engine::Resources::LoadAllClips("Screen2")),
              (std::vector<std::string>{"fine"}));
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
}

// A load that comes while the thread is still at work takes the files it has
// not reached yet itself, and waits only for the one under way.
TEST_F(ResourcesTest, ALoadDuringTheFetchGetsEveryClipOnce) {
    // Adding 10 keeps the numbers at two digits, clip10 to clip29. One second of sound per file
    // makes it likely that the load overlaps the fetch, but the checks hold however far the thread
    // has got.
    for (int i = 0; i < 20; ++i)
        Write("Screen3/clip" + std::to_string(10 + i) + ".wav", kWav, 48000);
    engine::Resources::FetchAhead("Screen3");
    std::vector<engine::AudioClipPtr> clips = engine::Resources::LoadAllClips("Screen3");
    ASSERT_EQ(clips.size(), 20u);
    for (const engine::AudioClipPtr& clip : clips)
        EXPECT_EQ(clip->frameCount(), 48000);
    // Lets the thread come to rest first, since a clip it finished late would show up in the kept
    // bytes only then.
    engine::Resources::WaitForFetches();
    EXPECT_EQ(engine::Resources::KeptBytes(), 0u) << "nothing decoded twice and left over";
    EXPECT_EQ(engine::Resources::CachedClipCount(), 20);
}

// Without a fetch thread (the browser), what is fetched ahead is decoded in
// slices of the game thread's frames.
class ResourcesInSlicesTest : public ResourcesTest {
  protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        engine::Resources::FetchInSlices(true);
    }
    // The slice mode is static too, and left on it would carry over into later tests.
    void TearDown() override {
        ResourcesTest::TearDown();
        engine::Resources::FetchInSlices(false);
    }
};

constexpr int kSlice = static_cast<int>(engine::ClipPrefetcher::kSliceFrames);

TEST_F(ResourcesInSlicesTest, AFolderIsDecodedASliceAFrameAndThenLoadsWithoutDecoding) {
    Write("Screen2/one.wav", kWav, 2 * kSlice);
    Write("Screen2/two.wav", kWav, kSlice / 2);
    engine::Resources::FetchAhead("Screen2");
    EXPECT_EQ(engine::Resources::KeptBytes(), 0u) << "nothing decoded before a frame";
    // An allowance of 0 still decodes one slice per call, which makes the progress countable. A
    // half-decoded clip adds nothing to the kept bytes until its last slice is in.
    engine::Resources::AdvanceFetches(0);  // one slice: half of one.wav
    EXPECT_EQ(engine::Resources::KeptBytes(), 0u);
    engine::Resources::AdvanceFetches(0);
    EXPECT_EQ(engine::Resources::KeptBytes(), 2u * kSlice * sizeof(std::int16_t));
    // The second file is half a slice long, so a single call finishes it.
    engine::Resources::AdvanceFetches(0);
    EXPECT_EQ(engine::Resources::KeptBytes(),
              2u * kSlice * sizeof(std::int16_t) + kSlice / 2 * sizeof(std::int16_t));
    Write("Screen2/one.wav", kWav, 48);

    engine::LogCapture capture;
    std::vector<engine::AudioClipPtr> clips = engine::Resources::LoadAllClips("Screen2");
    ASSERT_EQ(Names(clips), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(clips[0]->frameCount(), 2 * kSlice) << "not read again";
    EXPECT_EQ(engine::Resources::KeptBytes(), 0u);
    EXPECT_TRUE(capture.lines().empty());
}

// A load half-way through: the clip under way is finished at once, the ones
// not reached are decoded by the load itself, and none twice.
TEST_F(ResourcesInSlicesTest, ALoadDuringTheFetchGetsEveryClipOnceAndWhole) {
    // The lengths differ by 100 frames so that mixed-up clips would show. clip0 takes exactly
    // three slices; clip1 needs a fourth for its last 100 frames, so six calls stop just short of
    // its end.
    for (int i = 0; i < 4; ++i)
        Write("Screen3/clip" + std::to_string(i) + ".wav", kWav, 3 * kSlice + 100 * i);
    engine::Resources::FetchAhead("Screen3");
    for (int slice = 0; slice < 6; ++slice)  // clip0 done, clip1 part-way
        engine::Resources::AdvanceFetches(0);
    std::vector<engine::AudioClipPtr> clips = engine::Resources::LoadAllClips("Screen3");
    ASSERT_EQ(clips.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const std::string file = "Screen3/clip" + std::to_string(i) + ".wav";
        EXPECT_EQ(clips[i]->frameCount(), 3 * kSlice + 100 * i);
        // A whole decode serves as the reference. It would reveal samples lost, repeated or
        // shifted where two slices join, which the frame count alone could miss.
        EXPECT_EQ(clips[i]->samples(), engine::DecodeClip(mRoot.path() / file)->samples()) << file;
    }
    engine::Resources::WaitForFetches();
    EXPECT_EQ(engine::Resources::KeptBytes(), 0u) << "nothing decoded twice and left over";
    EXPECT_EQ(engine::Resources::CachedClipCount(), 4);
}

TEST_F(ResourcesInSlicesTest, ABrokenFileFetchedAheadWarnsOnceWhenLoaded) {
    WriteBytes(mRoot.path() / "Screen2/broken.wav", "RIFF....WAVEjunk");
    Write("Screen2/fine.wav", kWav);
    engine::LogCapture capture;
    engine::Resources::FetchAhead("Screen2");
    // Nothing calls AdvanceFetches in this test, so WaitForFetches itself has to drive the sliced
    // fetch.
    engine::Resources::WaitForFetches();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(Names(engine::Resources::LoadAllClips("Screen2")),
              (std::vector<std::string>{"fine"}));
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
