#include <gtest/gtest.h>

#include <string>

#include "engine/random/random.h"
#include "game_run.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

// Into the therapist's room through the menu's continue button.
class TherapistRun : public GameRun {
  protected:
    void EnterTherapist() {
        engine::Random::SetFixedSeed(11);
        SaveProgress(10);
        Start();
        runner.RunGameSeconds(1.1);
        runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
        ASSERT_TRUE(RunUntil("Starting screen: 10"));
    }
    ~TherapistRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    // Waits for the bubbles and chooses one.
    void Choose(const std::string& bubble) {
        ASSERT_TRUE(RunUntil("From Talking to Choosing", 15) ||
                    capture.Count("From None to Choosing") > 0);
        runner.script().TapElement(runner.now() + 0.02, bubble);
        runner.RunFrames(3);
    }
};

TEST_F(TherapistRun, TalkingUntilTheClockRunsOutLeadsToTheCrossroad) {
    EnterTherapist();
    ASSERT_TRUE(RunUntil("From None to Choosing", 3));
    runner.script().TapElement(runner.now() + 0.02, "UIBubbleTwo");
    ASSERT_TRUE(RunUntil("From Choosing to Talking", 1));
    int choices = 1;
    while (!capture.Contains("From Talking to TimeUp") &&
           !capture.Contains("From Choosing to TimeUp") && choices < 20) {
        const int before = capture.Count("From Talking to Choosing");
        while (capture.Count("From Talking to Choosing") == before &&
               !capture.Contains("From Talking to TimeUp") && runner.now() < 200)
            runner.RunFrame();
        if (capture.Contains("From Talking to TimeUp")) break;
        runner.script().TapElement(runner.now() + 0.3,
                                   choices % 3 == 0 ? "UIBubbleOne" : "UIBubbleThree");
        runner.RunSeconds(0.5);
        ++choices;
    }
    ASSERT_TRUE(RunUntil("Starting screen: 11", 20));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 11);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(capture.texts(engine::LogLevel::Warning).empty());
    for (auto& l : capture.texts())
        if (l.rfind("From", 0) == 0) printf("%s\n", l.c_str());
}

}  // namespace
}  // namespace content::testing
