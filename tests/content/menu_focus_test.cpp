/*
 * Drives the main menu with scripted key taps and checks which control holds the focus after them.
 * The fixture reads the order and the focused name from the world's FocusSystem; the log tells
 * which screen a press started. One test starts as a new player, the other with stored progress.
 */
#include <string>
#include <vector>

#include "engine/ui/focus_system.h"
#include "game_run.h"

namespace content::testing {
namespace {

using engine::Key;

class MenuFocusTest : public GameRun {
  protected:
    engine::FocusSystem& focus() { return world.system<engine::FocusSystem>(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (engine::SceneObject* object : focus().FocusOrder())
            names.push_back(object->name());
        return names;
    }
    std::string After(Key key) {
        // The tap is only queued here; the frames run after it let it take effect before the name
        // is read.
        runner.script().KeyTap(runner.now(), key);
        runner.RunFrames(2);
        return focus().focusedName();
    }
};

TEST_F(MenuFocusTest, ANewPlayerStartsOnPlayAndTabWalksTheMenuInReadingOrder) {
    Start();
    runner.RunGameSeconds(6);  // the fades and the earphones' message are over
    EXPECT_EQ(focus().focusedName(), "") << "no ring before a key is used";
    // The logo takes a tap but does nothing with it: the keys pass it by.
    const std::vector<std::string> order{"DTQuitButton", "PlayButton"};
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(After(Key::Tab), "PlayButton") << "the first key shows where focus starts";
    std::vector<std::string> walked;
    // One tap for each entry brings the walk full circle, from PlayButton to DTQuitButton and
    // back.
    for (std::size_t i = 0; i < order.size(); ++i)
        walked.push_back(After(Key::Tab));
    EXPECT_EQ(walked, (std::vector<std::string>{"DTQuitButton", "PlayButton"}));
    EXPECT_NE(After(Key::Up), "DTLogo");
    EXPECT_EQ(After(Key::Down), "PlayButton");

    runner.script().KeyTap(runner.now(), Key::Return);
    EXPECT_TRUE(RunUntil("Starting screen: 1")) << "Return pressed Play";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(MenuFocusTest, AReturningPlayerStartsOnContinue) {
    SaveProgress(5);
    Start();
    runner.RunGameSeconds(1.5);
    EXPECT_EQ(After(Key::Right), "ContinueButton");
    EXPECT_EQ(After(Key::Right), "NewGameButton");
    // Both taps are queued before a frame runs, so the 0.05 s gap sets their order: Left goes back
    // from NewGameButton to ContinueButton, then Space presses it.
    runner.script().KeyTap(runner.now(), Key::Left);
    runner.script().KeyTap(runner.now() + 0.05, Key::Space);
    EXPECT_TRUE(RunUntil("Starting screen: 5")) << "Space pressed Continue";
}

}  // namespace
}  // namespace content::testing
