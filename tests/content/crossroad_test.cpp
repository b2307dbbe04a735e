/*
 * Plays the crossroad screen from a saved game and checks the opening video, the knock-down, the
 * crossing, the cue line and the hop buttons. Each test enters through EnterCrossroad and waits
 * for "From Video to Traffic", before which there is no road to play. CrossroadDrive shares the
 * fixture's runner: it watches the cars to choose the moment, then queues hops that take effect as
 * frames run.
 */
#include <gtest/gtest.h>

#include "content/chapter2/crossroad_cues.h"
#include "crossroad_drive.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"
#include "game_run.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

// The crossroad as the story reaches it: a player who saved there continues.
class CrossroadRun : public GameRun {
  protected:
    void EnterCrossroad() { ASSERT_NO_FATAL_FAILURE(ContinueTo(11)); }
    // Looks Vevo up by name on every call and dereferences the result, so she must be in the
    // scene.
    engine::SceneObject& vevo() { return *world.Find("Vevo"); }

    CrossroadDrive drive{runner};
};

TEST_F(CrossroadRun, ThePlayerIsKnockedDownOnceAndThenCrosses) {
    EnterCrossroad();
    EXPECT_TRUE(InOrder(capture.texts(), {"Starting screen: 11", "From None to Video"}));

    // A pause in the middle of the video holds it.
    runner.RunGameSeconds(2);
    auto* video = world.Find("Video")->GetComponent<engine::VideoPlayer>();
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    // The pause gets 0.2 s to take hold before the time is read; the 10 s after it would show any
    // drift.
    runner.RunSeconds(0.2);
    const double held = video->time();
    runner.RunSeconds(10);
    EXPECT_DOUBLE_EQ(video->time(), held);
    EXPECT_TRUE(video->isPaused());
    runner.script().TapElement(runner.now() + 0.01, "ResumeButton");
    ASSERT_TRUE(RunUntil("From Video to Traffic"));
    // Find no longer returns the clip's object, so the video pointer taken above is not used from
    // here on.
    EXPECT_FALSE(world.Find("Video"));
    EXPECT_TRUE(world.Find("Road"));

    // Straight into a car of the first lane.
    ASSERT_TRUE(drive.WaitFor([&] { return drive.CarArrivingInFirstLane(); }));
    // The car was predicted 0.35 s ahead. The hop starts at 0.01 s and takes 0.2 s, so she is
    // standing in the lane when it arrives.
    drive.HopForward(runner.now() + 0.01, true);
    runner.RunSeconds(0.6);
    auto& sprite = *vevo().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite.sprite().picture, "crossroad/vevo_knocked");
    ASSERT_TRUE(world.Find("DizzyStars"));
    // Back on the kerb once the knock-down has played.
    runner.RunSeconds(1.5);
    // The kerb is at y = -3 with sorting order 7; the first lane has layer 5, so a wrong order
    // here would mean she was still drawn as if on the road.
    EXPECT_EQ(vevo().position(), (engine::Vec3{0, -3, 0}));
    EXPECT_EQ(sprite.sortingOrder(), 7);
    EXPECT_EQ(sprite.sprite().picture, "crossroad/vevo_stand");
    EXPECT_FLOAT_EQ(vevo().eulerAngles().z, 0);
    EXPECT_FLOAT_EQ(sprite.color().a, 1) << "faded in again at the kerb";

    // Then across when the way is clear, with the keys.
    ASSERT_TRUE(drive.WaitFor([&] { return drive.ClearToCross(); }));
    // The hops start 0.01, 0.31, 0.61 and 0.91 s from now, so she is over after about 1.1 s, well
    // inside the 3 s wait.
    drive.HopAcross(false);
    ASSERT_TRUE(RunUntil("Starting screen: 12", 3));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 12);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    // Each warning becomes a failure of its own, so the report shows the text of all of them.
    for (const std::string& line : capture.texts(engine::LogLevel::Warning))
        ADD_FAILURE() << "warning: " << line;
}

// A player hopping by the arrow keys plays the road, not the buttons: no
// focus ring on them. The way across is said until her first hop, a hit
// until she hops again.
TEST_F(CrossroadRun, TheGoalAndAHitAreSaidUntilTheNextHopAndArrowHopsRingNoButton) {
    EnterCrossroad();
    ASSERT_TRUE(RunUntil("From Video to Traffic", 40));
    engine::SceneObject* line =
        world.Find("CrossroadScreen")->FindChild("Canvas")->FindChild("CueLine");
    ASSERT_NE(line, nullptr);
    runner.RunSeconds(0.1);
    ASSERT_TRUE(line->activeInHierarchy()) << "the road opens: where to go";
    // Reads the label anew on each call, as the same line shows first the goal and later the hit.
    auto text = [&] { return line->FindChild("Line")->GetComponent<engine::TextLabel>()->text(); };
    EXPECT_EQ(text(), crossroad::kGoalLine);

    ASSERT_TRUE(drive.WaitFor([&] { return drive.CarArrivingInFirstLane(); }));
    drive.HopForward(runner.now() + 0.01, false);
    runner.RunSeconds(0.6);
    EXPECT_EQ(world.system<engine::FocusSystem>().focusedName(), "")
        << "the arrows hopped her: no ring on a hop button";
    ASSERT_TRUE(line->activeInHierarchy()) << "knocked down, the line says why";
    EXPECT_EQ(text(), crossroad::kHitLine);
    // By now the knock-down has played and she is back at the kerb, yet the line must stay, since
    // it ends with a hop and not with time.
    runner.RunSeconds(1.5);
    EXPECT_TRUE(line->activeInHierarchy()) << "still up once she is back on the kerb";

    // A sideways hop is enough to clear the line, and from the kerb it keeps her off the road.
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Left);
    runner.RunSeconds(0.4);
    EXPECT_FALSE(line->activeInHierarchy()) << "her next hop shows she has it";
    EXPECT_EQ(world.system<engine::FocusSystem>().focusedName(), "");
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(CrossroadRun, AHopButtonIsPushedInWhileHeldAndHopsOnRelease) {
    EnterCrossroad();
    ASSERT_TRUE(RunUntil("From Video to Traffic"));
    auto* face = world.Find("UIForwardButton")->FindChild("Face")->GetComponent<engine::UIImage>();
    // On a 1920 x 1080 display this is the point (1810, 980).
    const engine::Vec2 forward{1920 - 110, 1080 - 100};  // its place at the bottom right
    runner.script().Press(runner.now() + 0.01, forward);
    runner.RunSeconds(0.3);
    EXPECT_EQ(face->sprite().picture, "crossroad/button_up_pressed");
    EXPECT_FLOAT_EQ(vevo().position().y, -3) << "no hop before the release";
    runner.script().Release(runner.now() + 0.01, forward);
    runner.RunSeconds(0.3);
    EXPECT_EQ(face->sprite().picture, "crossroad/button_up");
    // One hop forward is 2 units, from -3 to -1.
    EXPECT_FLOAT_EQ(vevo().position().y, -1);
}

TEST_F(CrossroadRun, CarsSplashThroughThePuddle) {
    EnterCrossroad();
    ASSERT_TRUE(RunUntil("From Video to Traffic"));
    // The scene is checked on every frame, so a splash that is soon gone again is still noticed.
    ASSERT_TRUE(drive.WaitFor([&] { return world.Find("Splash") != nullptr; }, 20));
}

}  // namespace
}  // namespace content::testing
