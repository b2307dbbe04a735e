// What reaches the screen under the pause overlay, and what is left of the
// old screen on the way to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_hooks.h"
#include "pause_fixture.h"

namespace game::testing {
namespace {

using engine::Key;

// The shown screen's button, recording its presses and letting go of them
// with a sound on sound 2, as a pedal does.
class PauseInputTest : public PauseTest {
  protected:
    void StartWithPedal() {
        StartChapter();
        PlayMusicAndRain();
        engine::SceneObject* button = world.Find("UIButton");
        ASSERT_TRUE(button);
        auto& hooks = button->AddComponent<engine::PointerHooks>();
        hooks.AddEntry(engine::PointerEventKind::Down,
                       [this](const engine::PointerEventData&) { pedal.push_back("down"); });
        hooks.AddEntry(engine::PointerEventKind::Up, [this](const engine::PointerEventData&) {
            pedal.push_back("up");
            audio().PlaySound2("rain_loop", false, 0, 1, 1);
        });
        button_ = *world.input().LocateElement("UIButton");
    }
    engine::Vec2 button_;
    std::vector<std::string> pedal;
};

TEST_F(PauseInputTest, AHeldPressIsLetGoAtThePauseAndItsSoundPausesWithTheRest) {
    StartWithPedal();
    // Up stands for a key the screen reads: Space or Return would press the
    // focused control itself.
    runner.script().Press(runner.now(), button_).KeyDown(runner.now(), Key::Up);
    runner.RunFrame();
    ASSERT_EQ(pedal, (std::vector<std::string>{"down"}));

    KeyTap(Key::Escape);
    EXPECT_EQ(pedal, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(audio().sound2IsPaused()) << "the release's sound is held by the pause";
    EXPECT_FALSE(audio().soundsAudioSource2->isPlaying());
    EXPECT_FALSE(world.input().GetKeyUp(Key::Up));
    runner.RunFrame();
    EXPECT_TRUE(world.input().GetKeyUp(Key::Up)) << "a held key is let go in the next frame";
    runner.RunFrame();
    EXPECT_FALSE(world.input().GetKeyUp(Key::Up)) << "once";

    runner.script()
        .Release(runner.now(), button_)
        .KeyUp(runner.now(), Key::Up)
        .Tap(runner.now() + 0.1, button_)
        .KeyTap(runner.now() + 0.1, Key::Up);
    runner.RunSeconds(0.3);
    EXPECT_EQ(pedal, (std::vector<std::string>{"down", "up"})) << "nothing under the overlay";
    EXPECT_TRUE(Shown().presses.empty());

    KeyTap(Key::Escape);
    runner.RunSeconds(0.3);
    runner.script().Tap(runner.now(), button_);
    runner.RunFrames(3);
    EXPECT_EQ(pedal, (std::vector<std::string>{"down", "up", "down", "up"}));
}

// The overlay fading out after Resume catches nothing: the next tap, however
// quick, is the screen's.
TEST_F(PauseInputTest, ATapJustAfterResumeReachesTheScreen) {
    StartWithPedal();
    KeyTap(Key::Escape);
    runner.RunSeconds(0.6);
    Tap("ResumeButton");
    ASSERT_FALSE(pause().isPaused());
    runner.script().Tap(runner.now() + 0.05, button_);
    runner.RunFrames(6);
    EXPECT_EQ(pedal, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PauseInputTest, OnTheWayToTheMenuEscapeAndResumeLeaveTheOldScreenHeld) {
    StartWithPedal();
    runner.RunSeconds(0.2);
    KeyTap(Key::Escape);
    runner.RunSeconds(0.6);
    Tap("MainMenuButton");
    ASSERT_EQ(world.time().timeScale, 1);

    KeyTap(Key::Escape);
    Tap("ResumeButton");
    runner.script().Tap(runner.now(), button_);
    runner.RunFrames(3);
    EXPECT_TRUE(pause().isPaused());
    EXPECT_TRUE(audio().sound3IsPaused()) << "the rain stays held";
    EXPECT_FALSE(audio().soundsAudioSource3->isPlaying());
    EXPECT_EQ(music().volume(), 0) << "the music stays faded";
    EXPECT_TRUE(pedal.empty());
    EXPECT_TRUE(Shown().presses.empty());
    EXPECT_EQ(capture.Count("Screen finish ignored: a scene change is under way"), 0);

    ASSERT_TRUE(RunUntilStarted(0, 3));
    runner.RunSeconds(0.3);
    EXPECT_FALSE(world.input().keysCaptured()) << "the menu has the keys";
    EXPECT_FALSE(audio().sound3IsPaused());
    EXPECT_FALSE(audio().soundsAudioSource3->isPaused());
    EXPECT_EQ(audio().soundsAudioSource3->voiceCount(), 0) << "the rain ended with its screen";
}

// Called from the scene without a pause, the way to the menu holds the
// input all the same.
TEST_F(PauseInputTest, MainMenuWithoutAPauseStillKeepsTheOldScreensInput) {
    StartWithPedal();
    pause().MainMenu();
    runner.script().KeyDown(runner.now(), Key::Space);
    runner.RunFrame();
    EXPECT_TRUE(world.input().PeekKeyDown(Key::Space));
    EXPECT_FALSE(world.input().GetKeyDown(Key::Space)) << "not the screen's";
    runner.script().Tap(runner.now(), button_);
    runner.RunFrames(3);
    EXPECT_TRUE(pedal.empty());
    ASSERT_TRUE(RunUntilStarted(0, 3));
    EXPECT_FALSE(world.input().keysCaptured());
}

}  // namespace
}  // namespace game::testing
