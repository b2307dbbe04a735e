/*
 * Drives the pause overlay by keyboard and pad alone and checks where the focus goes and what a
 * press does. Scripted input is queued at the runner's current time and takes effect as frames
 * run, so each helper runs the frames its tap needs before a test reads the focus or the pause
 * state. Tests that open the overlay and then use its controls first let it run for a while.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/focus_system.h"
#include "pause_fixture.h"

namespace game::testing {
namespace {

using engine::Key;
using engine::PadButton;

class PauseFocusTest : public PauseTest {
  protected:
    engine::FocusSystem& focus() { return world.system<engine::FocusSystem>(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (engine::SceneObject* object : focus().FocusOrder())
            names.push_back(object->name());
        return names;
    }
    // Two frames, as in KeyPress, so that the button is up again before the next tap is scripted.
    void PadTap(PadButton button) {
        runner.script().PadTap(runner.now(), button);
        runner.RunFrames(2);
    }
    void KeyPress(Key key) {
        KeyTap(key);
        runner.RunFrame();  // and up
    }
};

// Escape opens the overlay with Resume in focus; the screen under the dim takes
// none, nor does the pause button beside Escape.
TEST_F(PauseFocusTest, FocusWalksResumeMainMenuAndBothSlidersInOrder) {
    StartChapter();
    KeyPress(Key::Escape);
    runner.RunSeconds(0.4);
    ASSERT_TRUE(pause().isPaused());
    const std::vector<std::string> order{"ResumeButton", "MainMenuButton", "MusicVolumeSlider",
                                         "SoundsVolumeSlider"};
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(focus().focusedName(), "ResumeButton");

    // Starts with the name already in focus, so four Tabs give five names and the last must be the
    // first again.
    std::vector<std::string> byTab{focus().focusedName()};
    for (int i = 0; i < 4; ++i) {
        KeyPress(Key::Tab);
        byTab.push_back(focus().focusedName());
    }
    EXPECT_EQ(byTab,
              (std::vector<std::string>{"ResumeButton", "MainMenuButton", "MusicVolumeSlider",
                                        "SoundsVolumeSlider", "ResumeButton"}))
        << "Tab goes along and wraps";

    // Shift goes down in a frame before Tab and is let go only after the check. The focus is on
    // Resume here, so one step back wraps to the last slider.
    runner.script().KeyDown(runner.now(), Key::Shift);
    runner.RunFrame();
    KeyPress(Key::Tab);
    EXPECT_EQ(focus().focusedName(), "SoundsVolumeSlider") << "Shift+Tab goes back";
    runner.script().KeyUp(runner.now(), Key::Shift);
    runner.RunFrame();

    // From the last slider upwards, keys and D-pad share one walk. Unlike Tab, it stops at the end
    // instead of wrapping.
    KeyPress(Key::Up);
    EXPECT_EQ(focus().focusedName(), "MusicVolumeSlider");
    KeyPress(Key::Up);
    EXPECT_EQ(focus().focusedName(), "MainMenuButton");
    PadTap(PadButton::Up);
    EXPECT_EQ(focus().focusedName(), "ResumeButton") << "the D-pad moves it as the arrows do";
    PadTap(PadButton::Up);
    EXPECT_EQ(focus().focusedName(), "ResumeButton") << "nothing above: it stays";
}

TEST_F(PauseFocusTest, ArrowsStepASliderAndReturnPressesTheFocusedButton) {
    // Music has to be playing, since its channel's volume is read below.
    StartChapterWithMusic();
    KeyPress(Key::Escape);
    runner.RunSeconds(0.6);
    KeyPress(Key::Down);
    KeyPress(Key::Down);
    ASSERT_EQ(focus().focusedName(), "MusicVolumeSlider");
    // Each arrow moves the knob by 0.1: two to the left take 1.0 to 0.8, and one to the right
    // brings it to 0.9. The music was started with a factor of 1, so its channel shows the setting
    // itself.
    KeyPress(Key::Left);
    KeyPress(Key::Left);
    EXPECT_NEAR(general().musicVolume, 0.8f, 1e-4f);
    EXPECT_NEAR(music().volume(), 0.8f, 1e-3f) << "heard at once";
    KeyPress(Key::Right);
    EXPECT_NEAR(general().musicVolume, 0.9f, 1e-4f);
    KeyPress(Key::Return);
    EXPECT_NEAR(general().musicVolume, 0.9f, 1e-4f) << "a press does not jump the knob";
    EXPECT_TRUE(pause().isPaused());

    // Back past the main menu button to Resume, since Return acts on whatever holds the focus.
    KeyPress(Key::Up);
    KeyPress(Key::Up);
    ASSERT_EQ(focus().focusedName(), "ResumeButton");
    KeyPress(Key::Return);
    EXPECT_FALSE(pause().isPaused());
    EXPECT_NEAR(Saved().musicVolume, 0.9f, 1e-4f) << "kept when the overlay closed";
}

// Space serves the focus while the game stands still, whatever the screen
// does with it; the pad's South is that Space and East backs out.
TEST_F(PauseFocusTest, ThePadPausesPressesAndBacksOut) {
    StartChapter();
    PadTap(PadButton::Start);
    runner.RunSeconds(0.4);
    ASSERT_TRUE(pause().isPaused());
    PadTap(PadButton::East);
    EXPECT_FALSE(pause().isPaused()) << "East closes the overlay";
    // The overlay is already closed here, so a button that merely toggled the pause would open it
    // again.
    PadTap(PadButton::East);
    EXPECT_FALSE(pause().isPaused()) << "and never opens it";

    PadTap(PadButton::Start);
    runner.RunSeconds(0.4);
    ASSERT_EQ(focus().focusedName(), "ResumeButton");
    PadTap(PadButton::South);
    EXPECT_FALSE(pause().isPaused()) << "South pressed Resume";
}

TEST_F(PauseFocusTest, APadPulledOutPausesAsAFocusLoss) {
    StartChapterWithMusic();
    // The pad is added first and half a second passes unpaused, so the pause below can only come
    // from the removal.
    runner.script().PadAdded(runner.now());
    runner.RunSeconds(0.5);
    ASSERT_FALSE(pause().isPaused());
    runner.script().PadRemoved(runner.now());
    runner.RunFrame();
    EXPECT_TRUE(pause().isPaused());
    EXPECT_EQ(world.time().timeScale, 0);
    // A second without input shows that the pause does not end by itself; Escape then ends it.
    runner.RunSeconds(1);
    EXPECT_TRUE(pause().isPaused()) << "only the player resumes";
    KeyPress(Key::Escape);
    EXPECT_FALSE(pause().isPaused());
}

}  // namespace
}  // namespace game::testing
