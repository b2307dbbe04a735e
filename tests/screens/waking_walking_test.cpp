/*
 * Plays three screens of the first chapter frame by frame and checks when a sprite appears or
 * goes, when the screen ends and what becomes of the music. Each fixture hands UseScreen an
 * animation graph and a callback that fills the manager's references. A test then calls StartAt,
 * advances game time through the runner, and reads the outcome from captured log lines, saved data
 * and the objects themselves. The waking screen runs on timed waits, while both walks run on clip
 * events. The walk-away fixture needs Build before StartAt, because each test picks its own video
 * length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_manager.h"
#include "chapter1_screen_fixture.h"
#include "engine/video/video_player.h"
#include "screens/waking_walking/screen2_manager.h"
#include "screens/waking_walking/screen3_manager.h"
#include "screens/waking_walking/screen5_manager.h"

namespace game::testing {
namespace {

// One frame at 60 per second, about 0.0167 s. The checks use it as a margin around a deadline and
// as a tolerance.
constexpr double kFrame = 1.0 / 60.0;

bool MusicPlaying() {
    return AudioManager::Instance()->IsBackgroundMusicPlaying();
}

// Screen 3: the eye and the two waits.
class WakingTest : public Chapter1ScreenTest {
  protected:
    WakingTest() {
        engine::AnimationGraph graph;
        // An idle state is enough here, because this screen moves on by its waits and not by clip
        // events.
        graph.AddLayer("Base").AddState("Idle");
        UseScreen<Screen2Manager>(3, std::move(graph),
                                  [this](engine::Scene&, engine::SceneObject& screen) {
                                      eye = &AddSprite(screen, "EyeOpen");
                                      screen.GetComponent<Screen2Manager>()->mEyeOpen = eye.get();
                                  });
    }
    engine::Ref<engine::SpriteRenderer> eye;
};

TEST_F(WakingTest, TheEyeOpensAfterOneAndAHalfSecondsAndTheScreenEndsTwoSecondsLater) {
    clips.AddMusic("Screen2");  // there, but this screen plays none
    StartAt(3);
    const double start = world.time().time;
    EXPECT_TRUE(capture.Contains("From None to WakingUp"));
    EXPECT_EQ(Screen<Screen2Manager>().state(), Screen2Manager::SCREEN_STATES::WakingUp);
    EXPECT_FALSE(eye->enabled());
    EXPECT_FALSE(MusicPlaying());

    // Stops one frame short of the deadline, at about 1.483 s. The two frames that follow reach
    // about 1.517 s, so the eye must open between the two checks.
    runner.RunGameSeconds(1.5 - kFrame);
    EXPECT_FALSE(eye->enabled());
    runner.RunGameSeconds(2 * kFrame);
    EXPECT_TRUE(eye->enabled());

    ASSERT_TRUE(RunUntilStarted(4));
    // 1.5 s until the eye opens plus 2 s until the end make 3.5 s. The tolerance of 0.025 s lets
    // the end slip by one frame but not by two.
    EXPECT_NEAR(world.time().time - start, 3.5, 1.5 * kFrame);
    // The log counts screens from one, so index 3 is reported as screen 4. The 4 in
    // lastScreenPlayed below is an index: the screen that comes next.
    EXPECT_TRUE(capture.Contains("Screen 4 finished, Total game play time: 3.5 sec "));
    EXPECT_EQ(general().lastScreenPlayed, 4);
    EXPECT_EQ(Saved().lastScreenPlayed, 4);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(WakingTest, APauseHoldsBothWaits) {
    StartAt(3);
    runner.RunGameSeconds(1.0);
    Pause(true);
    // Longer than the whole 3.5 s, so a wait that went on counting through the pause would show up
    // in both checks.
    runner.RunSeconds(5);
    EXPECT_FALSE(eye->enabled());
    EXPECT_FALSE(capture.Contains("Starting screen: 4"));
    Pause(false);
    // Game time is now 1.0 + 0.6 = 1.6 s, just past the first wait. The later steps bring it to
    // 3.4 s and then 3.6 s, either side of the end.
    runner.RunGameSeconds(0.6);
    EXPECT_TRUE(eye->enabled());
    runner.RunGameSeconds(1.8);
    EXPECT_FALSE(capture.Contains("Starting screen: 4")) << "3.4 s of game time so far";
    runner.RunGameSeconds(0.2);
    EXPECT_TRUE(capture.Contains("Starting screen: 4"));
}

// Screen 4: the walk to the fridge, with a yawn that ends half-way.
class WalkToFridgeTest : public Chapter1ScreenTest {
  protected:
    WalkToFridgeTest() {
        engine::AnimationClip walk(Screen5Manager::WALKING_ANIMATION, 2.0f);
        // The first event closes the yawn half-way, and the second sits on the clip's last moment
        // and ends the screen. The graph has no transition from Idle to the walk, so the screen
        // itself has to enter that state.
        walk.AddEvent<Screen5Manager>(1.0f, &Screen5Manager::OnDataFaceMouthClose)
            .AddEvent<Screen5Manager>(2.0f, &Screen5Manager::OnWalkingAnimationFinished);
        engine::AnimationGraph graph;
        graph.AddLayer("Base").AddState("Idle").AddState(Screen5Manager::WALKING_ANIMATION,
                                                         std::move(walk));
        UseScreen<Screen5Manager>(
            4, std::move(graph), [this](engine::Scene&, engine::SceneObject& screen) {
                yawn = &AddSprite(screen, "YawnFace");
                // Starts hidden, so that finding it enabled after StartAt proves the screen
                // switched it on.
                yawn->SetEnabled(false);
                screen.GetComponent<Screen5Manager>()->mVevoYawnFace = yawn.get();
            });
    }
    engine::Ref<engine::SpriteRenderer> yawn;
};

TEST_F(WalkToFridgeTest, TheYawnClosesAndTheWalkEndsTheScreenWithTheMusicKept) {
    clips.AddMusic("Screen3");
    StartAt(4);
    EXPECT_EQ(Screen<Screen5Manager>().state(), Screen5Manager::SCREEN_STATES::Walking);
    EXPECT_TRUE(capture.Contains("From None to Walking"));
    EXPECT_EQ(world.FindFirst<engine::AnimationController>()->currentStateName(),
              Screen5Manager::WALKING_ANIMATION);
    EXPECT_TRUE(yawn->enabled());
    EXPECT_TRUE(MusicPlaying());

    // Just past the event at 1.0 s and well before the one at 2.0 s, so the yawn is checked while
    // the walk is still going.
    runner.RunGameSeconds(1.1);
    EXPECT_FALSE(yawn->enabled()) << "the yawn has closed";
    ASSERT_TRUE(RunUntilStarted(5));
    EXPECT_EQ(general().lastScreenPlayed, 5);
    EXPECT_TRUE(MusicPlaying()) << "the music goes on into the breakfast";
    EXPECT_EQ(capture.Count("Starting screen: 5"), 1);
}

// Screen 6: the walk away, then the video.
class WalkAwayTest : public Chapter1ScreenTest {
  protected:
    // Both lengths are in seconds. The events scale with the walk: at the default of 1.0 the yawn
    // closes at 0.5 and the walk finishes at 1.0.
    void Build(double videoLength, float walkLength = 1.0f) {
        engine::AnimationClip walk(Screen3Manager::WALKING_ANIMATION, walkLength);
        walk.AddEvent<Screen3Manager>(walkLength * 0.5f, &Screen3Manager::OnDataFaceMouthClose)
            .AddEvent<Screen3Manager>(walkLength, &Screen3Manager::OnWalkingAnimationFinished);
        engine::AnimationGraph graph;
        graph.AddLayer("Base").AddState("Idle").AddState(Screen3Manager::WALKING_ANIMATION,
                                                         std::move(walk));
        UseScreen<Screen3Manager>(
            6, std::move(graph),
            [this, videoLength](engine::Scene& scene, engine::SceneObject& screen) {
                auto* manager = screen.GetComponent<Screen3Manager>();
                yawn = &AddSprite(screen, "YawnFace");
                manager->mVevoYawnFace = yawn.get();
                engine::SceneObject& video = scene.CreateObject("Video", &screen);
                engine::VideoClip clip;
                clip.name = "test video";
                clip.length = videoLength;
                player = &video.AddComponent<engine::VideoPlayer>(clip);
                // Inactive until the screen activates it at the end of the walk. The player starts
                // on activation, and RunToWalkEnd takes the active flag as its signal.
                video.SetActive(false);
                manager->mVideo = &video;
            });
        capture.Clear();
    }
    // Runs until the walk's end, then returns the game time of that frame.
    double RunToWalkEnd() {
        while (!player->sceneObject().activeSelf())
            runner.RunFrame();
        return world.time().time;
    }
    // Searching backwards from position 0 can match at the start of a line and nowhere else, so
    // this is a prefix test. Screen 7 in the log is index 6.
    bool Finished() const {
        for (const std::string& line : capture.texts())
            if (line.rfind("Screen 7 finished", 0) == 0) return true;
        return false;
    }
    engine::Ref<engine::SpriteRenderer> yawn;
    engine::Ref<engine::VideoPlayer> player;
};

TEST_F(WalkAwayTest, AVideoOfLengthZeroEndsTheScreenInTheFrameTheWalkEnds) {
    Build(0);
    StartAt(6);
    EXPECT_TRUE(capture.Contains("From None to Walking"));
    EXPECT_TRUE(yawn->enabled());
    runner.RunGameSeconds(0.6);
    EXPECT_FALSE(yawn->enabled()) << "the yawn has closed";
    // No frame runs between this return and the next check, so the finish must already have been
    // logged in the frame that activated the video.
    RunToWalkEnd();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(general().lastScreenPlayed, 7);
}

TEST_F(WalkAwayTest, TheScreenEndsOnTheFirstFrameTheVideosLengthIsCountedAndLoadsChapter2) {
    Build(12.4);
    clips.AddMusic("Screen3");
    // As in the story: screen 4 starts the music and the breakfast keeps it.
    StartAt(4);
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, true);
    // Goes straight on to screen 6 with the music still playing, which the next line confirms. The
    // silence checked at the end is then due to leaving screen 6.
    flow().OnScreenFinished(true, 6, true);
    ASSERT_TRUE(MusicPlaying());
    const double walkEnd = RunToWalkEnd();
    EXPECT_TRUE(player->isPlaying()) << "it plays on its own when activated";
    // The limit of 13 s lies beyond the 12.4 s video, so a screen that fails to end breaks the
    // assertion below instead of looping on.
    while (!Finished() && world.time().time < walkEnd + 13)
        runner.RunFrame();
    ASSERT_TRUE(Finished());
    // Counted a frame step at a time, in single precision.
    EXPECT_NEAR(world.time().time - walkEnd, 12.4, 1.5 * kFrame);
    EXPECT_EQ(general().lastScreenPlayed, 7);
    ASSERT_TRUE(RunUntilStarted(7));
    EXPECT_FALSE(MusicPlaying()) << "the music stops at the change to screen 7";
    EXPECT_EQ(world.activeSceneName(), "Chapter2");
    EXPECT_EQ(capture.Count("Loading new scene: Chapter2"), 1);
}

TEST_F(WalkAwayTest, APauseDuringTheVideoAddsNothingAndHoldsThePlayer) {
    Build(2.0);
    StartAt(6);
    RunToWalkEnd();
    runner.RunGameSeconds(1.0);
    const double shown = player->time();
    Pause(true);
    runner.RunSeconds(4);
    EXPECT_TRUE(player->isPaused());
    EXPECT_DOUBLE_EQ(player->time(), shown);
    EXPECT_FALSE(Finished());
    Pause(false);
    // These two frames count as well: 1.0 + 0.033 + 0.9 is about 1.93 s, still short of 2. The
    // last 0.2 s takes it to about 2.13 s.
    runner.RunFrames(2);
    EXPECT_TRUE(player->isPlaying());
    runner.RunGameSeconds(0.9);
    EXPECT_FALSE(Finished()) << "1.9 s of 2 counted";
    runner.RunGameSeconds(0.2);
    EXPECT_TRUE(Finished());
}

}  // namespace
}  // namespace game::testing
