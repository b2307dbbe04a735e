/*
 * Drives a VideoPlayer through whole world steps and checks its clock, its pictures and how often
 * its end listeners run. VideoWorld builds one object with one clip and a listener that counts
 * ends; a test then steps the world and compares the time in seconds with what was played. Steps
 * of 1/60 add up to rounded sums, so running times are compared with a tolerance, while a stopped
 * or ended clip must show its exact time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/video/video_player.h"

namespace engine {
namespace {

CutsceneShot Shot(const char* picture, double duration) {
    CutsceneShot shot;
    shot.picture = picture;
    shot.duration = duration;
    return shot;
}

// A world with one video object holding a clip of `length` seconds.
struct VideoWorld {
    explicit VideoWorld(double length = 1.0, bool active = true) {
        world.CreateScene("Test");
        object = &world.CreateObject("Video");
        object->SetActive(active);
        player = &object->AddComponent<VideoPlayer>(
            VideoClip{"intro", length, Cutscene{{Shot("a", length)}}});
        // The listener captures this, so a VideoWorld has to stay at the address where it was
        // built; the tests keep it as a local and do not copy it.
        player->AddEndListener([this](VideoPlayer&) { ++ends; });
    }
    void Frames(int count, double step = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            world.Step(step);
    }

    World world;
    SceneObject* object;
    VideoPlayer* player;
    int ends = 0;
};

TEST(VideoPlayer, PlaysFromTheStartEachTimeItsObjectIsActivated) {
    VideoWorld v(10.0, false);
    v.Frames(6);
    EXPECT_FALSE(v.player->isPlaying());
    EXPECT_TRUE(v.player->currentPictures().empty());

    v.object->SetActive(true);
    EXPECT_TRUE(v.player->isPlaying());
    v.Frames(60);
    EXPECT_NEAR(v.player->time(), 1.0, 1e-6);

    v.object->SetActive(false);
    EXPECT_FALSE(v.player->isPlaying());
    EXPECT_EQ(v.player->time(), 0);
    v.object->SetActive(true);
    EXPECT_EQ(v.player->time(), 0);
    EXPECT_TRUE(v.player->isPlaying());
}

TEST(VideoPlayer, WithoutPlayOnActivateWaitsForPlay) {
    VideoWorld v(10.0, false);
    v.player->SetPlayOnActivate(false);
    v.object->SetActive(true);
    v.Frames(30);
    EXPECT_FALSE(v.player->isPlaying());
    EXPECT_EQ(v.player->time(), 0);
    v.player->Play();
    v.Frames(30);
    EXPECT_NEAR(v.player->time(), 0.5, 1e-6);
}

TEST(VideoPlayer, PausedOrTimeScaleZeroHoldsIt) {
    VideoWorld v(10.0);
    v.Frames(30);
    v.player->Pause();
    v.Frames(60);
    EXPECT_NEAR(v.player->time(), 0.5, 1e-6);
    EXPECT_FALSE(v.player->isPlaying());
    EXPECT_FALSE(v.player->currentPictures().empty());  // the held frame still shows
    v.player->Play();
    v.Frames(30);
    EXPECT_NEAR(v.player->time(), 1.0, 1e-6);

    // Unlike Pause, a zero time scale leaves the player playing: the clock holds while isPlaying
    // stays true.
    v.world.SetTimeScale(0);
    v.Frames(120);
    EXPECT_NEAR(v.player->time(), 1.0, 1e-6);
    EXPECT_TRUE(v.player->isPlaying());
    v.world.SetTimeScale(1);
    v.Frames(30);
    EXPECT_NEAR(v.player->time(), 1.5, 1e-6);
}

TEST(VideoPlayer, EndsOnceAtItsLengthHoweverTheFramesFall) {
    struct Split {
        int frames;
        double step;
    };
    // The splits reach one second exactly, by ten steps of 0.1 whose double sum falls just short
    // of 1, by an overshoot to 1.2 and by one large step of 5. The ten extra frames finish the
    // short sum and would bring out a second end.
    for (Split split : {Split{1, 1.0}, Split{10, 0.1}, Split{3, 0.4}, Split{1, 5.0}}) {
        SCOPED_TRACE(split.step);
        VideoWorld v(1.0);
        v.Frames(split.frames, split.step);
        v.Frames(10);
        EXPECT_EQ(v.ends, 1);
        EXPECT_FALSE(v.player->isPlaying());
        EXPECT_EQ(v.player->time(), 1.0);
        ASSERT_EQ(v.player->currentPictures().size(), 1u);  // the last frame stays
    }
}

TEST(VideoPlayer, JustShortOfItsLengthItHasNotEnded) {
    VideoWorld v(1.0);
    v.Frames(59);
    EXPECT_EQ(v.ends, 0);
    EXPECT_TRUE(v.player->isPlaying());
    // 59 frames make 0.983 s and two more make 1.017 s, so rounding cannot decide the result.
    v.Frames(2);
    EXPECT_EQ(v.ends, 1);
}

TEST(VideoPlayer, LoopingClipEndsAtEveryLoopAndCarriesTheRest) {
    VideoWorld v(1.0);
    v.player->SetLoop(true);
    v.world.Step(2.5);
    EXPECT_EQ(v.ends, 2);
    EXPECT_NEAR(v.player->time(), 0.5, 1e-9);
    EXPECT_TRUE(v.player->isPlaying());
}

TEST(VideoPlayer, PauseAndPlayAroundItsEndDoNotStartItAgain) {
    // A screen that waits past the end pauses and resumes with the game.
    VideoWorld v(1.0);
    v.Frames(70);
    v.player->Pause();
    // 70 frames are 1.17 s, so the clip has already ended. This Play answers the Pause, whereas
    // the later one has no pause to undo and restarts the clip.
    v.player->Play();
    v.Frames(30);
    EXPECT_EQ(v.player->time(), 1.0);
    EXPECT_EQ(v.ends, 1);
    v.player->Play();  // a plain play on an ended clip starts it again
    v.Frames(30);
    EXPECT_NEAR(v.player->time(), 0.5, 1e-6);
}

TEST(VideoPlayer, StopGoesBackToTheStartShowingNothing) {
    VideoWorld v(10.0);
    v.Frames(30);
    v.player->Stop();
    v.Frames(30);
    EXPECT_EQ(v.player->time(), 0);
    EXPECT_TRUE(v.player->currentPictures().empty());
}

TEST(VideoPlayer, ZeroLengthClipEndsAtTheFirstGameStep) {
    VideoWorld v(0.0);
    v.world.SetTimeScale(0);
    v.Frames(3);
    EXPECT_EQ(v.ends, 0);
    v.world.SetTimeScale(1);
    v.Frames(1);
    EXPECT_EQ(v.ends, 1);
}

TEST(VideoPlayer, EndListenerMayDestroyThePlayerOrRemoveItself) {
    VideoWorld v(1.0);
    int later = 0;
    // Declared ahead of the lambda, which captures it by reference and reads the id when an end
    // comes, after the assignment.
    int first = 0;
    first = v.player->AddEndListener([&](VideoPlayer& player) { player.RemoveEndListener(first); });
    v.player->AddEndListener([&](VideoPlayer&) { ++later; });
    v.player->SetLoop(true);
    v.world.Step(2.0);
    EXPECT_EQ(later, 2);

    // Added last, so later is still counted at the first end before the object goes: 2 + 1 = 3.
    v.player->AddEndListener([&](VideoPlayer& player) { v.world.Destroy(&player.sceneObject()); });
    v.world.Step(3.0);  // three ends due; the player goes at the first
    EXPECT_EQ(later, 3);
    v.Frames(2);
}

TEST(VideoPlayer, BrokenTimesAndPlayingWhileInactiveAreWarnedAbout) {
    // Declared first so that it catches the warning logged while the clip is being set up.
    LogCapture capture;
    VideoWorld v(-3.0, false);
    EXPECT_EQ(v.player->length(), 0);
    EXPECT_TRUE(capture.Contains("Video clip 'intro': the length is not a time; using 0"));
    v.player->Play();
    EXPECT_FALSE(v.player->isPlaying());
    EXPECT_TRUE(capture.Contains("Video player on 'Video' is not active; 'intro' does not play"));
}

}  // namespace
}  // namespace engine
