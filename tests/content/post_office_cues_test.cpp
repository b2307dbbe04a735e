#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game_run.h"

namespace content::testing {
namespace {

// The shift's cues as a new clerk sees them: which arrow is up, what the
// counter's tally says, and the line at the end of the day.
class PostOfficeCuesRun : public GameRun {
  protected:
    PostOfficeCuesRun() { engine::Random::SetFixedSeed(7); }
    ~PostOfficeCuesRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    void SetUp() override {
        ContinueTo(9);
        runner.RunFrame();
        engine::SceneObject* canvas = world.Find("PostOfficeScreen")->FindChild("Canvas");
        trayArrow = canvas->FindChild("InstructionArrow");
        stampArrow = canvas->FindChild("DTStampArrow");
        tally = canvas->FindChild("DTStampTally");
        closing = canvas->FindChild("DTShiftOver");
        hand = world.Find("PostOfficeScreen")->FindChild("World")->FindChild("DTStampHand");
        ASSERT_TRUE(trayArrow && stampArrow && tally && closing && hand);
    }
    // The arrow a player sees: the pile's, the stamp's, or none.
    std::string ArrowAt() {
        bool tray = trayArrow->activeInHierarchy() &&
                    trayArrow->GetComponent<engine::UIImage>()->color().a > 0.5f;
        bool stamp = stampArrow->activeInHierarchy();
        EXPECT_FALSE(tray && stamp) << "one arrow at a time";
        return tray ? "pile" : stamp ? "stamp" : "none";
    }
    std::string Text(engine::SceneObject* card, const char* label) {
        return card->FindChild(label)->GetComponent<engine::TextLabel>()->text();
    }
    void Tap(const char* element) {
        runner.script().TapElement(runner.now() + 0.02, element);
        runner.RunSeconds(0.1);
    }
    // Runs until the stamp is offered, as a player waits for it.
    void WaitForTheStamp() {
        for (int i = 0; i < 120 && !world.Find("UIStampButton"); ++i)
            runner.RunFrame();
        ASSERT_NE(world.Find("UIStampButton"), nullptr);
    }
    std::string ClosingLineAtTheEnd() {
        std::string line;
        while (!capture.Contains("Starting screen: 10") && runner.now() < 120) {
            runner.RunFrame();
            if (closing->activeInHierarchy()) line = Text(closing, "Line");
        }
        return line;
    }

    engine::SceneObject* trayArrow = nullptr;
    engine::SceneObject* stampArrow = nullptr;
    engine::SceneObject* tally = nullptr;
    engine::SceneObject* closing = nullptr;
    engine::SceneObject* hand = nullptr;
};

TEST_F(PostOfficeCuesRun, TheArrowPointsAtWhatIsNextUntilThreeLettersAreStamped) {
    EXPECT_EQ(Text(tally, "Count"), "0");
    for (int letter = 1; letter <= 3; ++letter) {
        EXPECT_EQ(ArrowAt(), "pile") << "letter " << letter;
        Tap("UILetters");
        EXPECT_NE(ArrowAt(), "pile") << "the pile is done with once a letter is taken";
        WaitForTheStamp();
        runner.RunFrame();
        EXPECT_EQ(ArrowAt(), "stamp") << "letter " << letter;
        EXPECT_EQ(hand->activeInHierarchy(), letter == 1) << "a hand taps the button, once";
        Tap("UIStampButton");
        EXPECT_FALSE(hand->activeInHierarchy());
        EXPECT_EQ(Text(tally, "Count"), std::to_string(letter));
        runner.RunSeconds(1.2);  // the stamp comes down
    }
    EXPECT_EQ(ArrowAt(), "none") << "followed three times, the arrows rest";
    Tap("UILetters");
    WaitForTheStamp();
    Tap("UIStampButton");
    EXPECT_EQ(Text(tally, "Count"), "4");
    EXPECT_FALSE(closing->activeInHierarchy());
    EXPECT_EQ(ClosingLineAtTheEnd(), "Closing time! 4 letters stamped");
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(PostOfficeCuesRun, AShiftWithNothingStampedSaysSo) {
    EXPECT_EQ(ClosingLineAtTheEnd(), "Closing time! No letters stamped");
    EXPECT_EQ(Text(tally, "Count"), "0");
    EXPECT_TRUE(capture.Contains("Starting screen: 10"));
}

// A letter stamped once the closing line is up is counted in it too: the line
// and the tally never disagree.
TEST_F(PostOfficeCuesRun, ALetterStampedAtClosingTimeCountsInTheClosingLine) {
    while (!closing->activeInHierarchy() && runner.now() < 120)
        runner.RunFrame();
    ASSERT_TRUE(closing->activeInHierarchy());
    EXPECT_EQ(Text(closing, "Line"), "Closing time! No letters stamped");
    Tap("UILetters");
    WaitForTheStamp();
    Tap("UIStampButton");
    EXPECT_EQ(Text(tally, "Count"), "1");
    EXPECT_EQ(ClosingLineAtTheEnd(), "Closing time! 1 letter stamped");
}

// The boss shouts from low on the right: his head stays below the pause
// button's corner (its lower edge is 156 px from the top of the design).
TEST_F(PostOfficeCuesRun, TheBossStaysClearOfThePauseButton) {
    engine::SceneObject* boss = world.Find("World")->FindChild("Boss");
    ASSERT_NE(boss, nullptr);
    bool seen = false;
    while (!capture.Contains("Starting screen: 10") && runner.now() < 120) {
        runner.RunFrame();
        if (!boss->activeInHierarchy()) continue;
        seen = true;
        float headTop = boss->position().y * 100 + 320;  // the picture is 640 tall
        ASSERT_LT(headTop, 540 - 156 - 20) << "at " << runner.now();
    }
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace content::testing
