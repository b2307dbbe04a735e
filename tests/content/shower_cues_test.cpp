/*
 * Plays the shower screen with real taps and checks that the thermometer's arrows and the good
 * band's tag agree with what the water does. The fixture enters the screen under a fixed seed and
 * keeps pointers to the manager and four arrows. TapAndWatch presses one button, follows the
 * change frame by frame and returns what showed along with the measured swing. The first test
 * compares these records with each other and with shower::ArrowLength; the second keeps correcting
 * the water until the shower ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "content/chapter2/shower/shower_cues.h"
#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/ui/text_label.h"
#include "game_run.h"
#include "screens/shower/screen6_manager.h"

namespace content::testing {
namespace {

// The thermometer's cues: the arrow beside it says which way each change
// went, and how far.
class ShowerCuesRun : public GameRun {
  protected:
    // The seed is set before SetUp starts the screen, so the whole run repeats. It outlives the
    // fixture, so the destructor has to clear it for later tests.
    ShowerCuesRun() { engine::Random::SetFixedSeed(3); }
    ~ShowerCuesRun() override { engine::Random::SetFixedSeed(std::nullopt); }
    void SetUp() override {
        ContinueTo(7);
        shower = world.FindFirst<game::Screen6Manager>();
        ASSERT_NE(shower, nullptr);
        engine::SceneObject* parent = world.Find("GoodBand")->parent();
        warmer = parent->FindChild("WarmerArrow");
        colder = parent->FindChild("ColderArrow");
        lastWarmer = parent->FindChild("LastWarmerArrow");
        lastColder = parent->FindChild("LastColderArrow");
        // A fatal failure here makes GoogleTest skip the test body, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(warmer && colder && lastWarmer && lastColder);
    }
    // Taps a tap and watches the change through: which arrow showed, how
    // long it grew, and which way the water really went.
    struct Change {
        std::string arrow;
        float length = 0;
        // Signed: above zero the water warmed, below zero it cooled.
        float degrees = 0;
        std::string lastArrow;  // the faint one of the change before
        float lastLength = 0;
    };
    // Both waits are capped in frames, so a tap that starts nothing returns instead of hanging:
    // the arrow stays empty and the caller sees whatever small swing there was.
    Change TapAndWatch(const char* button) {
        Change change;
        float before = shower->currentTemperature();
        runner.script().TapElement(runner.now() + 0.01, button);
        // The hand may have to move over to the other faucet first.
        runner.RunGameSeconds(0.2);
        for (int i = 0; i < 180 && !shower->changing(); ++i)
            runner.RunFrame();
        for (int i = 0; i < 300 && shower->changing(); ++i) {
            runner.RunFrame();
            EXPECT_FALSE(warmer->activeInHierarchy() && colder->activeInHierarchy());
            if (warmer->activeInHierarchy()) change.arrow = "warmer";
            if (colder->activeInHierarchy()) change.arrow = "colder";
            engine::SceneObject* shown = change.arrow == "warmer" ? warmer : colder;
            // Overwritten each frame, so the value left is the last one sampled, when the arrow
            // has finished growing. The check for an empty name matters because shown falls back
            // to colder before an arrow has appeared.
            if (!change.arrow.empty()) change.length = shown->localScale().y;
            for (auto [name, arrow] : {std::pair{"warmer", lastWarmer}, {"colder", lastColder}})
                if (arrow->activeInHierarchy()) {
                    change.lastArrow = name;
                    change.lastLength = arrow->localScale().y;
                }
        }
        change.degrees = shower->currentTemperature() - before;
        return change;
    }

    game::Screen6Manager* shower = nullptr;
    engine::SceneObject* warmer = nullptr;
    engine::SceneObject* colder = nullptr;
    engine::SceneObject* lastWarmer = nullptr;
    engine::SceneObject* lastColder = nullptr;
};

TEST_F(ShowerCuesRun, EachChangeShowsItsDirectionAndSizeAndThenGoes) {
    runner.RunGameSeconds(1);
    EXPECT_TRUE(world.Find("GoodBand")->activeInHierarchy()) << "the good band is framed";
    int seen = 0, compared = 0;
    // If the first tap swings the water by +30, this becomes 30; a second swing of -20 must then
    // show "warmer" at ArrowLength(30) as the faint arrow and "colder" as its own.
    float before = 0;  // the last change's swing, none at first
    for (int tap = 0; tap < 4 && shower->state() != game::Screen6Manager::SCREEN_STATES::EndShower;
         ++tap) {
        SCOPED_TRACE(tap);
        Change change = TapAndWatch(tap % 2 ? "UIColdButton" : "UIWarmButton");
        if (std::abs(change.degrees) < 1) {
            before = 0;  // a change not watched through: nothing to compare with
            continue;
        }
        if (seen == 0) {
            EXPECT_EQ(change.lastArrow, "") << "no change before to compare with";
        } else if (before != 0) {
            EXPECT_EQ(change.lastArrow, before > 0 ? "warmer" : "colder");
            EXPECT_NEAR(change.lastLength, shower::ArrowLength(before), 0.05f)
                << "the last swing stays beside this one";
            ++compared;
        }
        before = change.degrees;
        ++seen;
        EXPECT_EQ(change.arrow, change.degrees > 0 ? "warmer" : "colder");
        EXPECT_NEAR(change.length, shower::ArrowLength(change.degrees), 0.05f);
        // Time for the arrows to hide before the next tap. The next change must still bring back
        // this one's swing as the faint arrow.
        runner.RunGameSeconds(1.5);
        EXPECT_FALSE(warmer->activeInHierarchy() || colder->activeInHierarchy() ||
                     lastWarmer->activeInHierarchy() || lastColder->activeInHierarchy())
            << "the arrows go once the water settles";
    }
    EXPECT_GE(seen, 1) << "the taps changed the water";
    EXPECT_GE(compared, 1) << "two changes in a row, the second beside the first";
    EXPECT_LT(shower::ArrowLength(8), shower::ArrowLength(30))
        << "a smaller swing, a shorter arrow";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// The good band is named beside the board while there is a band to aim for.
TEST_F(ShowerCuesRun, TheBandIsNamedUntilSheRelaxes) {
    runner.RunGameSeconds(1);
    engine::SceneObject* tag = world.Find("RelaxTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->FindChild("Word")->GetComponent<engine::TextLabel>()->text(),
              shower::kRelaxWord);
    using State = game::Screen6Manager::SCREEN_STATES;
    for (int tap = 0; tap < 30 && shower->state() != State::EndShower; ++tap) {
        // Steers toward the middle: at 62 it presses cold, at 41 warm.
        TapAndWatch(shower->currentTemperature() > 50 ? "UIColdButton" : "UIWarmButton");
        // The state comes first because this very tap may have ended the shower, and the tag may
        // then be gone.
        EXPECT_TRUE(shower->state() == State::EndShower || tag->activeInHierarchy())
            << "named while she aims, tap " << tap;
    }
    ASSERT_EQ(shower->state(), State::EndShower);
    runner.RunFrames(2);
    EXPECT_FALSE(tag->activeInHierarchy()) << "she has relaxed: nothing left to aim for";
}

}  // namespace
}  // namespace content::testing
