#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_controller.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "game_run.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

// Into the post office through the menu's continue button.
class PostOfficeRun : public GameRun {
  protected:
    void EnterPostOffice() {
        engine::Random::SetFixedSeed(7);
        ASSERT_NO_FATAL_FAILURE(ContinueTo(9));
        started = world.time().time;
    }
    ~PostOfficeRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    // Picks up the next letter and stamps it as soon as the stamp is offered.
    void StampOneLetter() {
        runner.script().TapElement(runner.now() + 0.02, "UILetters");
        runner.RunSeconds(1.2);
        ASSERT_NE(Shown("UIStampButton"), nullptr) << "the stamp is offered";
        runner.script().TapElement(runner.now() + 0.02, "UIStampButton");
        runner.RunSeconds(1.2);
    }
    bool Active(const std::string& name) { return Shown(name) != nullptr; }

    double started = 0;
};

TEST_F(PostOfficeRun, AShiftOfStampingEndsWhenTheClockRunsOutAndSaves) {
    EnterPostOffice();
    EXPECT_TRUE(Active("UILetters"));
    EXPECT_TRUE(Active("InstructionArrow"));
    EXPECT_FALSE(Active("UIStampButton"));
    for (int i = 0; i < 5; ++i)
        StampOneLetter();
    EXPECT_EQ(capture.Count("From PutPaper to TakePaper"), 5);

    // A pause in the middle holds the working day.
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    runner.RunSeconds(10);
    EXPECT_FALSE(capture.Contains("Starting screen: 10"));
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    // The boss keeps coming back: each visit asks for the next one.
    int visits = 0;
    bool inside = Active("Boss");
    while (!capture.Contains("Starting screen: 10") && runner.now() < 200) {
        runner.RunFrame();
        const bool now = Active("Boss");
        if (now && !inside) ++visits;
        inside = now;
    }
    EXPECT_GE(visits, 2);
    ASSERT_TRUE(capture.Contains("Starting screen: 10"));
    EXPECT_NEAR(world.time().time - started, 45, 0.05) << "the pause did not count";
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 10);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    for (const std::string& line : capture.texts(engine::LogLevel::Warning))
        ADD_FAILURE() << "warning: " << line;
}

}  // namespace
}  // namespace content::testing
