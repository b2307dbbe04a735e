/*
 * Drives a fresh SoundHold through scripted sequences of focus, hide and frame events and checks
 * after each step whether the sound is held. A table of named cases covers the menu, where losing
 * focus holds at once, and a chapter, where it does not. Both tests pin one rule: a hide holds
 * until a frame runs unpaused after the game is shown again.
 */
#include "app/sound_hold.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

// Each step changes the hold, then says whether the sound is held after it.
struct Step {
    std::function<void(SoundHold&)> act;
    bool held;
};

// Captures by value, since the returned callable sits in the case table after these arguments are
// gone.
auto Focus(bool focused, bool pauseHolds) {
    return [=](SoundHold& hold) { hold.OnFocus(focused, pauseHolds); };
}
auto Hidden(bool hidden) {
    return [=](SoundHold& hold) { hold.OnHidden(hidden); };
}
auto Frame(bool paused) {
    return [=](SoundHold& hold) { hold.AfterFrame(paused); };
}

// With pauseHolds true a lost focus alone leaves held() false; after a hide, regained focus does
// not release the sound either. In the menu case the unpaused frame while hidden changes nothing,
// and the same Frame(false) after Hidden(false) lets go.
TEST(SoundHold, FollowsFocusHidingAndTheResumeAfterAHide) {
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"menu: focus lost holds until it returns",
         {{Focus(false, false), true}, {Frame(false), true}, {Focus(true, false), false}}},
        {"chapter: focus lost leaves the quieting to the overlay",
         {{Focus(false, true), false}, {Focus(true, true), false}}},
        {"chapter hidden: held at once, and after showing until Resume",
         {{Focus(false, true), false},
          {Hidden(true), true},
          {Frame(true), true},
          {Hidden(false), true},
          {Focus(true, true), true},
          {Frame(true), true},
          {Frame(false), false}}},
        {"hidden without a focus change first",
         {{Hidden(true), true}, {Hidden(false), true}, {Frame(true), true}, {Frame(false), false}}},
        {"menu hidden: shown again with no overlay paused, the sound comes back",
         {{Hidden(true), true},
          {Focus(false, false), true},
          {Frame(false), true},
          {Hidden(false), true},
          {Focus(true, false), true},
          {Frame(false), false}}},
        {"a frame while still hidden lets nothing go",
         {{Hidden(true), true}, {Frame(false), true}}},
    };
    for (const Case& c : cases) {
        SoundHold hold;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(hold);
            EXPECT_EQ(hold.held(), c.steps[i].held) << c.name << ", step " << i;
        }
    }
}

TEST(SoundHold, WaitsForResumeOnlyOnceShownAfterAHide) {
    SoundHold hold;
    EXPECT_FALSE(hold.waitingForResume());
    hold.OnHidden(true);
    EXPECT_FALSE(hold.waitingForResume()) << "still hidden: nothing to wait for yet";
    hold.OnHidden(false);
    EXPECT_TRUE(hold.waitingForResume());
    hold.AfterFrame(false);
    EXPECT_FALSE(hold.waitingForResume());
}

}  // namespace
}  // namespace app
