#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/ui/text_label.h"
#include "game_run.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

// Into the therapist's room through the menu's continue button.
class TherapistRun : public GameRun {
  protected:
    void EnterTherapist() {
        engine::Random::SetFixedSeed(11);
        ASSERT_NO_FATAL_FAILURE(ContinueTo(10));
    }
    ~TherapistRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    // Taps a bubble once they are up and listens until they come back (or
    // the visit ends). Returns false when the visit is over.
    bool ChooseAndListen(const std::string& bubble) {
        const int talks = capture.Count("From Choosing to Talking");
        const int back = capture.Count("From Talking to Choosing");
        runner.script().TapElement(runner.now() + 0.3, bubble);
        while (capture.Count("From Choosing to Talking") == talks && !TimeIsUp())
            runner.RunFrame();
        if (talks == 0) firstChoice = world.time().time;
        while (capture.Count("From Talking to Choosing") == back && !TimeIsUp())
            runner.RunFrame();
        if (TimeIsUp() && timeUp < 0) timeUp = world.time().time;
        return !TimeIsUp();
    }
    bool TimeIsUp() {
        return capture.Contains("From Talking to TimeUp") ||
               capture.Contains("From Choosing to TimeUp");
    }

    void ChooseAgainJustBeforeTheEnd(double beforeTimeUp);

    double firstChoice = -1;
    double timeUp = -1;
};

TEST_F(TherapistRun, AVisitOfChoicesEndsWhenTheClockRunsOutAndLeadsOn) {
    EnterTherapist();
    ASSERT_TRUE(RunUntil("From None to Choosing", 3));
    const char* bubbles[] = {"UIBubbleTwo", "UIBubbleThree", "UIBubbleOne"};
    int choices = 0;
    while (ChooseAndListen(bubbles[choices % 3]) && choices < 30) {
        ++choices;
        if (choices == 2) {  // a pause in the middle holds the clock
            runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
            runner.RunSeconds(6);
            runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
            runner.RunSeconds(0.2);
        }
    }
    EXPECT_GE(choices, 6) << "each talk brings the bubbles back";
    EXPECT_NEAR(timeUp - firstChoice, 45, 0.1);
    EXPECT_FALSE(capture.Contains("From TimeUp to Choosing"))
        << "a talk cut short by the end of the visit brings no bubbles back";
    // A quiet close: one line of how she feels, up until the room goes.
    engine::SceneObject* close = world.Find("TherapistScreen")->FindPath("Canvas/DTVisitOver");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeInHierarchy()) << "not while she still talks";
    std::string line;
    while (!capture.Contains("Starting screen: 11") && world.time().time - timeUp < 20) {
        runner.RunFrame();
        if (close->activeInHierarchy())
            line = close->FindChild("Line")->GetComponent<engine::TextLabel>()->text();
    }
    EXPECT_EQ(line, "Time's up. Vevo feels a little lighter");
    ASSERT_TRUE(capture.Contains("Starting screen: 11"));
    // Her closing words wait for a murmur under way (2.8 s at most), then 4 s.
    EXPECT_GE(world.time().time - timeUp, 4 - 1.0 / 60);
    EXPECT_LE(world.time().time - timeUp, 6.8 + 1.0 / 60);
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 11);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    for (const std::string& line : capture.texts(engine::LogLevel::Warning))
        ADD_FAILURE() << "warning: " << line;
}

// The second choice is timed so that the clock runs out late in the talk
// (2.6 s long) or in the 1.6 s while the bubbles come back after it: the
// visit ends for good either way.
void TherapistRun::ChooseAgainJustBeforeTheEnd(double beforeTimeUp) {
    EnterTherapist();
    ASSERT_TRUE(RunUntil("From None to Choosing", 3));
    runner.script().TapElement(runner.now() + 0.1, "UIBubbleOne");
    ASSERT_TRUE(RunUntil("From Choosing to Talking", 1));
    const double first = world.time().time;
    ASSERT_TRUE(RunUntil("From Talking to Choosing", 6));
    runner.RunGameSeconds(first + 45 - beforeTimeUp - world.time().time);
    runner.script().TapElement(runner.now() + 0.001, "UIBubbleTwo");
    ASSERT_TRUE(RunUntil("From Talking to TimeUp", 4));
    EXPECT_NEAR(world.time().time - first, 45, 0.05);
    runner.RunGameSeconds(3);
    EXPECT_EQ(capture.Count("From Choosing to Talking"), 2);
    EXPECT_FALSE(capture.Contains("From TimeUp to Choosing"));
    EXPECT_FALSE(Shown("UIBubbleOne") || Shown("UIBubbleTwo") || Shown("UIBubbleThree"))
        << "no answer shows beside her closing words";
    ASSERT_TRUE(RunUntil("Starting screen: 11", 10));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 11);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(TherapistRun, TheClockRunningOutWhileTheBubblesComeBackEndsTheVisit) {
    ChooseAgainJustBeforeTheEnd(3.4);
}

TEST_F(TherapistRun, TheClockRunningOutLateInATalkEndsTheVisit) {
    ChooseAgainJustBeforeTheEnd(1.5);
}

}  // namespace
}  // namespace content::testing
