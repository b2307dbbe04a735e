/*
 * Plays the breakfast half of a chapter with scripted keys and taps, and judges it by the captured
 * log, by which sprites are enabled and by the clocks. RunUntil carries a test from one logged
 * step to the next, so the checks after it describe the game at that moment and their order
 * matters. Input is set a little ahead of runner.now(), then frames are run so that it arrives.
 * The runner's clock goes on through a pause while world.time() stands still, which is why waits
 * inside a pause use RunSeconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/video/video_player.h"
#include "game_run.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

bool MusicPlaying() {
    return game::AudioManager::Instance()->IsBackgroundMusicPlaying();
}

// The second half of "Chapter1" as a returning player plays it: continue at
// the waking, walk to the fridge, pick a food, walk away, watch the video,
// and on into "Chapter2".
class WakingBreakfastRun : public GameRun {
  protected:
    void ContinueAtScreen3() { ASSERT_NO_FATAL_FAILURE(ContinueTo(3)); }
    // Splits "Screen3/Sleeper/EyeOpen" into the object "Screen3" and the path "Sleeper/EyeOpen"
    // below it. A missing object or renderer reads as false, so a false result alone does not
    // prove that the sprite exists. The path needs a slash: without one, npos + 1 wraps to 0 and
    // the object is searched for a child path of its own name.
    bool Enabled(const std::string& path) {
        engine::SceneObject* object = world.Find(path.substr(0, path.find('/')));
        if (!object) return false;
        object = object->FindPath(path.substr(path.find('/') + 1));
        auto* renderer = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer && renderer->enabled();
    }
    // Pauses by key and resumes by button. The time scale is read at the end of the wait, so a
    // pause that lifted early fails, and again 0.1 s after the tap, once the resume has had frames
    // to take effect.
    void PauseFor(double seconds) {
        runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
        runner.RunSeconds(seconds);
        ASSERT_EQ(world.time().timeScale, 0.0f);
        runner.script().TapElement(runner.now() + 0.01, "ResumeButton");
        runner.RunSeconds(0.1);
        ASSERT_EQ(world.time().timeScale, 1.0f);
    }
};

TEST_F(WakingBreakfastRun, FromWakingUpThroughBreakfastToChapter2) {
    ContinueAtScreen3();
    const double start = world.time().time;
    EXPECT_FALSE(MusicPlaying()) << "waking up is quiet";
    EXPECT_FALSE(Enabled("Screen3/Sleeper/EyeOpen"));
    runner.RunGameSeconds(1.6);
    EXPECT_TRUE(Enabled("Screen3/Sleeper/EyeOpen"));
    ASSERT_TRUE(RunUntil("Starting screen: 4"));
    EXPECT_NEAR(world.time().time - start, 3.5, 0.05);

    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Enabled("Screen4/Vevo/Head/Yawn"));
    ASSERT_TRUE(RunUntil("Starting screen: 5"));
    EXPECT_FALSE(Enabled("Screen4/Vevo/Head/Yawn")) << "the yawn closed on the way";
    EXPECT_TRUE(MusicPlaying()) << "the walk's music goes on";

    // The foods come once she has looked into the fridge; a pause while
    // she looks holds it.
    ASSERT_TRUE(RunUntil("From Walking to LookingInFridge", 4));
    const double fridgeOpen = world.time().time;
    // Puts the pause inside the look, which may last 0.7 s at most. Had the look run on during the
    // 2 s pause, the pizza would be there at the next check.
    runner.RunGameSeconds(0.1);
    PauseFor(2);
    EXPECT_EQ(world.Find("UIPizza"), nullptr);
    ASSERT_TRUE(RunUntil("From LookingInFridge to WaitingToTakeFood", 3));
    // Measured in game time, so the 2 s pause does not count: 0.1 s before it and 0.1 s after the
    // resume leave about 0.5 s for the foods to come.
    EXPECT_LE(world.time().time - fridgeOpen, 0.7) << "the foods follow the fridge's view quickly";
    ASSERT_TRUE(world.input().LocateElement("UIPizza")) << "and take a tap as soon as they show";
    runner.script().TapElement(runner.now() + 0.01, "UIPizza");
    runner.RunGameSeconds(0.2);
    EXPECT_EQ(world.Find("UISushi"), nullptr) << "the other foods are gone";
    EXPECT_TRUE(Enabled("Screen5/Vevo/ArmRight/Food"));
    runner.RunGameSeconds(0.8);
    EXPECT_TRUE(Enabled("Screen5/Vevo/Head/MouthChew"));
    ASSERT_TRUE(RunUntil("Starting screen: 6"));
    EXPECT_TRUE(MusicPlaying());

    // The walk away, then the video, which a pause holds.
    runner.RunGameSeconds(5.5);
    auto* video = world.Find("Video");
    ASSERT_NE(video, nullptr);
    auto* player = video->GetComponent<engine::VideoPlayer>();
    EXPECT_GE(player->length(), 8.0);
    EXPECT_LE(player->length(), 15.0);
    // If the video ran on through the pause, its time would move by about 1.5 s, far past the 0.05
    // allowed.
    const double shown = player->time();
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    runner.RunSeconds(1.5);
    EXPECT_TRUE(player->isPaused());
    EXPECT_NEAR(player->time(), shown, 0.05);
    runner.script().TapElement(runner.now() + 0.01, "ResumeButton");
    runner.RunSeconds(0.1);
    EXPECT_TRUE(player->isPlaying());

    ASSERT_TRUE(RunUntil("Loading new scene: Chapter2", 15));
    ASSERT_TRUE(RunUntil("Starting screen: 7"));
    EXPECT_EQ(world.activeSceneName(), "Chapter2");
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 7);
    // Other lines, such as the screen starts, may fall between these. "From None to Walking"
    // stands twice in a row because the walks of screens 4 and 5 each start from None.
    EXPECT_TRUE(InOrder(capture.texts(),
                        {"From None to WakingUp", "From None to Walking", "From None to Walking",
                         "From Walking to LookingInFridge", "On going animation already showed",
                         "From LookingInFridge to WaitingToTakeFood", "UI Click: UIPizza",
                         "From WaitingToTakeFood to EatingFood", "From None to Walking",
                         "Loading new scene: Chapter2"}));
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    for (const std::string& line : capture.texts(engine::LogLevel::Warning))
        EXPECT_EQ(line, "On going animation already showed") << "no other warning";
}

// From the shower still to the shower screen there is no glimpse of the
// kitchen: the last shot stays at full strength until the scene changes.
TEST_F(WakingBreakfastRun, TheShowerStillHoldsUntilTheSceneChanges) {
    ASSERT_NO_FATAL_FAILURE(ContinueTo(6));
    engine::VideoPlayer* player = nullptr;
    // The limit of 30 turns a video that never appears into a failed assertion instead of an
    // endless loop.
    while (!player && runner.now() < 30) {
        runner.RunFrame();
        if (engine::SceneObject* video = world.Find("Video"))
            player = video->GetComponent<engine::VideoPlayer>();
    }
    ASSERT_NE(player, nullptr);
    // The scene change can destroy the player during a frame, so the loop tests this reference
    // after each frame before using it.
    engine::Ref<engine::VideoPlayer> held(player);
    bool stillSeen = false;
    double weakest = 1;
    while (!capture.Contains("Loading new scene: Chapter2") && runner.now() < 60) {
        runner.RunFrame();
        if (!held) break;
        std::vector<engine::VideoPicture> pictures = held->currentPictures();
        // Stays 0 when the still is not among the pictures, so a still that vanishes counts as
        // fully faded.
        float shown = 0;
        for (const engine::VideoPicture& picture : pictures)
            if (picture.picture == "waking_walking/cutscene_shower") shown = picture.alpha;
        if (shown >= 1) stillSeen = true;
        // The fade-in is left out: alphas 0.4, 1, 1 give 1, while 0.4, 1, 0.6 give 0.6. A still
        // that never reached full strength would also leave 1 here, hence the separate check of
        // stillSeen.
        if (stillSeen) weakest = std::min<double>(weakest, shown);
    }
    EXPECT_TRUE(stillSeen);
    EXPECT_EQ(weakest, 1) << "the still faded before the scene did";
    ASSERT_TRUE(RunUntil("Starting screen: 7"));
}

}  // namespace
}  // namespace content::testing
