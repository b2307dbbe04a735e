#include <gtest/gtest.h>

#include <algorithm>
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
        runner.RunSeconds(1.35);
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

// The quickest hands there are: every element is tapped the frame it shows,
// and the pile the frame after the stamp. Each letter is still stamped, and
// something stays on offer all through the shift.
TEST_F(PostOfficeRun, TheQuickestTapsNeverLeaveNothingToTap) {
    EnterPostOffice();
    double lastOffer = world.time().time;
    double longestGap = 0;
    int taps = 0;
    while (!capture.Contains("Starting screen: 10") && runner.now() < 120) {
        const char* shown = Active("UIStampButton") ? "UIStampButton"
                            : Active("UILetters")   ? "UILetters"
                                                    : nullptr;
        if (shown) {
            longestGap = std::max(longestGap, world.time().time - lastOffer);
            lastOffer = world.time().time;
            runner.script().TapElement(runner.now() + 0.001, shown);
            ++taps;
        }
        runner.RunFrame();
        runner.RunFrame();  // down, then up
    }
    ASSERT_TRUE(capture.Contains("Starting screen: 10"));
    const int stamped = capture.Count("From PutPaper to TakePaper");
    EXPECT_GE(stamped, 15) << "a letter about every 2.4 s";
    EXPECT_LE(longestGap, 2.5) << "the pile or the stamp is back within a stamp and a pick-up";
    EXPECT_GE(taps, 2 * stamped);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// The stamp tapped the frame it shows, then the pile at once: the stamp
// plays and the next letter is taken, in that order.
TEST_F(PostOfficeRun, AStampThenAPileTapStampsAndTakesTheNext) {
    EnterPostOffice();
    runner.script().TapElement(runner.now() + 0.02, "UILetters");
    while (!Active("UIStampButton") && runner.now() < 30)
        runner.RunFrame();
    ASSERT_TRUE(Active("UIStampButton"));
    runner.script().TapElement(runner.now() + 0.001, "UIStampButton");
    runner.RunFrame();
    runner.RunFrame();
    ASSERT_TRUE(Active("UILetters"));
    runner.script().TapElement(runner.now() + 0.001, "UILetters");
    runner.RunSeconds(0.1);
    EXPECT_TRUE(
        InOrder(capture.texts(), {"From TakePaper to PutPaper", "From PutPaper to TakePaper",
                                  "From TakePaper to PutPaper"}));
    // The second letter is offered for stamping once the first is away.
    runner.RunSeconds(3);
    EXPECT_TRUE(Active("UIStampButton")) << "the next letter waits for its stamp";
    runner.script().TapElement(runner.now() + 0.01, "UIStampButton");
    runner.RunSeconds(0.2);
    EXPECT_EQ(capture.Count("From PutPaper to TakePaper"), 2);
    EXPECT_TRUE(Active("UILetters"));
}

}  // namespace
}  // namespace content::testing
