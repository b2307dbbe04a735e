/*
 * Drives the pause overlay by key, by tap and by direct call, and checks that the pause flag, the
 * time scale, the overlay's state and the sound agree. Each test starts a chapter through the
 * fixture, acts, then lets the runner advance before it looks, because the overlay and the music
 * fade move on real time while game time stands still. Several tests also check that no Pause or
 * Unpause trigger stays set, since a leftover one could drive a later transition.
 */
#include <gtest/gtest.h>

#include "pause_fixture.h"

namespace game::testing {
namespace {

using engine::Key;

TEST_F(PauseTest, EscapeTwicePausesThenResumesWithOneTriggerEach) {
    StartChapterWithMusic();
    KeyTap(Key::Escape);
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_EQ(OverlayState(), "Shown");
    EXPECT_FALSE(overlay().IsTriggerSet("Pause")) << "taken by the overlay";
    EXPECT_FALSE(overlay().IsTriggerSet("Unpause"));
    EXPECT_TRUE(audio().sound3IsPaused());
    // The fade has ended by now. The music sits at volume 0 but still plays, so a resume only has
    // to raise the volume again.
    runner.RunSeconds(0.6);
    EXPECT_EQ(music().volume(), 0) << "the music fades on real time";
    EXPECT_TRUE(music().isPlaying());

    KeyTap(Key::Escape);
    EXPECT_FALSE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 1);
    // The flag and the time scale return at once, while the overlay still needs its closing
    // animation: the game already runs under an overlay in "Hiding".
    EXPECT_EQ(OverlayState(), "Hiding");
    EXPECT_FALSE(audio().sound3IsPaused());
    runner.RunSeconds(0.6);
    EXPECT_EQ(OverlayState(), "Hidden");
    EXPECT_FALSE(overlay().IsTriggerSet("Pause"));
    EXPECT_FALSE(overlay().IsTriggerSet("Unpause"));
    EXPECT_EQ(music().volume(), 1);
}

TEST_F(PauseTest, PressingPauseWhilePausedChangesNothing) {
    StartChapterWithMusic();
    pause().OnPressPause();
    runner.RunFrame();
    // Comparing the handle shows that the second press leaves the same fade running. The volume
    // alone could not tell a restarted fade from the first.
    const engine::RoutineHandle fade = audio().fadeCO;

    pause().OnPressPause();
    EXPECT_FALSE(overlay().IsTriggerSet("Pause"));
    EXPECT_TRUE(audio().fadeCO == fade) << "no second fade";
    runner.RunSeconds(0.5);
    EXPECT_EQ(OverlayState(), "Shown");
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 0);
}

TEST_F(PauseTest, ResumeWhileRunningStillUnpausesAndTheStrayTriggerCannotClosePause) {
    StartChapterWithMusic();
    audio().PauseSound2();  // sound 3, as a screen of the game might
    // Neither this nor the line above pauses the game. They make it visible that Resume() acts
    // without a pause before it: the scale goes from 0.5 to 1, not back to what it was.
    world.SetTimeScale(0.5f);

    pause().Resume();
    EXPECT_TRUE(overlay().IsTriggerSet("Unpause"));
    EXPECT_FALSE(audio().sound3IsPaused()) << "faded in all the same";
    EXPECT_EQ(world.time().timeScale, 1);
    runner.RunFrame();
    EXPECT_EQ(OverlayState(), "Hidden");
    EXPECT_FALSE(overlay().IsTriggerSet("Unpause"));

    pause().OnPressPause();
    // A whole second gives an Unpause left over from the early Resume() time to close the overlay
    // again.
    runner.RunSeconds(1);
    EXPECT_EQ(OverlayState(), "Shown");
}

TEST_F(PauseTest, PauseAndResumeInOneFrameEndHidden) {
    Start("Chapter1");
    pause().OnPressPause();
    // No frame runs between the two calls, so the overlay meets both requests in its next update
    // and has to settle on the later one.
    pause().Resume();
    runner.RunSeconds(1);
    EXPECT_EQ(OverlayState(), "Hidden");
    EXPECT_FALSE(world.Find("PauseDim"));
}

TEST_F(PauseTest, MainMenuFromAPausedChapterChangesScene) {
    Start("Chapter1");
    ASSERT_EQ(flow().currentScreen, 1);
    // The value 4 differs from the current screen, 1, so a checkpoint written on the way out would
    // show in the save.
    general().lastScreenPlayed = 4;
    Tap("PauseButton");
    ASSERT_TRUE(pause().isPaused());

    Tap("MainMenuButton");
    Tap("MainMenuButton");  // a double tap asks once more while the change waits
    EXPECT_EQ(world.time().timeScale, 1);
    ASSERT_TRUE(RunUntilStarted(0, 3));
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(capture.Count("Loading new scene: Main"), 1);
    EXPECT_EQ(Saved().lastScreenPlayed, 4) << "no checkpoint";
    EXPECT_EQ(world.FindFirst<PauseMenu>(), nullptr);
    const double before = world.time().time;
    runner.RunFrames(10);
    EXPECT_GT(world.time().time, before) << "the menu is not left frozen";
}

TEST_F(PauseTest, PauseButtonStopsTimeWhileTheOverlayAnimates) {
    Start("Chapter1");
    Tap("PauseButton");
    ASSERT_TRUE(pause().isPaused());
    // Taken after the pause began, so the comparison below can be exact although a real second
    // passes.
    const double gameTime = world.time().time;
    runner.RunSeconds(1);
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_EQ(OverlayState(), "Shown");
    auto* dim = world.Find("PauseDim");
    ASSERT_TRUE(dim);
    EXPECT_FLOAT_EQ(dim->GetComponent<engine::UIImage>()->color().a, 0.82f)
        << "faded in to its see-through plum while paused";

    Tap("UIButton");  // the screen's own button, under the dim
    EXPECT_TRUE(Shown().presses.empty());

    Tap("ResumeButton");
    EXPECT_FALSE(pause().isPaused());
    runner.RunSeconds(0.5);
    EXPECT_GT(world.time().time, gameTime);
    EXPECT_FALSE(world.Find("PauseDim"));
    // The same tap as under the dim, now delivered. This shows that the dim stopped the first one
    // and not a dead button.
    Tap("UIButton");
    EXPECT_EQ(Shown().presses.size(), 1u);
}

TEST_F(PauseTest, RoundButtonLooksPressedWhileHeld) {
    Start("Chapter1");
    pause().OnPressPause();
    runner.RunSeconds(0.5);
    auto* face = world.Find("ResumeButton")->GetComponent<engine::UIImage>();
    auto* label = world.Find("ResumeButtonLabel")->GetComponent<engine::UIRect>();
    const engine::Vec2 centre = *world.input().LocateElement("ResumeButton");

    // Press and release are scripted separately, with a frame after each, so that the held look
    // can be observed in between.
    runner.script().Press(runner.now(), centre);
    runner.RunFrame();
    EXPECT_EQ(face->sprite().picture, "common/round_button_pressed");
    // The label moves with the picture of the face, from 7 at rest to -7 while held, and back on
    // release.
    EXPECT_EQ(label->anchoredPosition().y, -7);
    runner.script().Release(runner.now(), {centre.x, 40});  // let go elsewhere: no click
    runner.RunFrame();
    EXPECT_EQ(face->sprite().picture, "common/round_button");
    EXPECT_EQ(label->anchoredPosition().y, 7);
    EXPECT_TRUE(pause().isPaused());
}

}  // namespace
}  // namespace game::testing
