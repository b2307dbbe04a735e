/*
 * Builds each on-screen cue (gauge, tally, card, pointing hand, watch) on a bare screen and
 * canvas, drives it through its own methods, then reads the result from the scene objects it made.
 * Parts are looked up by child name, so renaming a child such as "Level" or "Needle" breaks these
 * tests even when the picture stays right. Layout is read straight after each setter, with no
 * frame run between. The hand is moved on by its own Step calls, and only the watch test steps the
 * world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/cues/gauge.h"
#include "content/common/cues/pointing_hand.h"
#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

namespace content::kit {
namespace {

// Member order matters: each reference is initialised from the members above it, so the world must
// come first and the canvas last.
struct CueKit : ::testing::Test {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Test");
    engine::SceneObject& screen = scene.CreateObject("Screen");
    engine::SceneObject& canvas = Canvas(scene, &screen, "Canvas", 0);
};

TEST_F(CueKit, AGaugeClampsItsLevelAndShowsItsMarkOnlyWhenAsked) {
    Gauge up = MakeGauge(canvas, "Up", Gauge::Axis::Up, kCentre, {0, 0}, 0.6f);
    Gauge right = MakeGauge(canvas, "Right", Gauge::Axis::Right, kCentre, {0, 0}, 0.5f);
    EXPECT_FALSE(up.markShown());
    // Reads the side of the level strip that runs along the gauge: its height for Up, its width
    // for Right.
    auto length = [](Gauge& g, bool vertical) {
        engine::Vec2 size =
            g.root().FindChild("Level")->GetComponent<engine::UIRect>()->sizeDelta();
        return vertical ? size.y : size.x;
    };
    // Levels outside 0 to 1 are clamped, so -1 gives an empty strip and 3 a full one. A level of
    // 0.25 gives 65 of the upright gauge's 260 and 125 of the other's 500.
    const struct { float set, level; } cases[] = {{-1, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) {
        up.SetLevel(c.set);
        right.SetLevel(c.set);
        EXPECT_FLOAT_EQ(up.level(), c.level);
        EXPECT_FLOAT_EQ(length(up, true), c.level * 260) << "the inside of a 280 track";
        EXPECT_FLOAT_EQ(length(right, false), c.level * 500) << "the inside of a 520 track";
    }
    up.ShowMark(true);
    EXPECT_TRUE(up.markShown());
    EXPECT_TRUE(up.root().FindChild("MarkLine")->activeSelf()) << "the line goes with its band";
    up.ShowMark(false);
    EXPECT_FALSE(up.root().FindChild("MarkLine")->activeSelf());
}

// A journey in stages: the band and its line follow the part already won,
// and a notch stands at each stage's end.
TEST_F(CueKit, AGaugesMarkMovesWithItsBandAndNotchesStandWhereTheyAreAsked) {
    Gauge right = MakeGauge(canvas, "Right", Gauge::Axis::Right, kCentre, {0, 0}, 0);
    auto rect = [](engine::SceneObject* object) { return object->GetComponent<engine::UIRect>(); };
    engine::SceneObject* band = right.root().FindChild("Mark")->FindChild("Band");
    engine::SceneObject* line = right.root().FindChild("MarkLine")->FindChild("Line");
    // A mark set past the end is clamped too: 2 gives the full 500, not 1000.
    const struct { float at, along; } cases[] = {{0, 0}, {1.0f / 3, 500.0f / 3}, {2, 500}};
    for (const auto& c : cases) {
        right.SetMarkAt(c.at);
        EXPECT_FLOAT_EQ(rect(band)->sizeDelta().x, c.along) << c.at;
        // The track's inside starts 10 in, and the line is set 5 back from the band's end: a third
        // of the way gives 10 + 166.67 - 5 = 171.67.
        EXPECT_FLOAT_EQ(rect(line)->anchoredPosition().x, 10 + c.along - 5)
            << "the line stands where the band ends";
        EXPECT_FLOAT_EQ(rect(line)->anchoredPosition().y, 0) << "and stays across the track";
    }
    Gauge up = MakeGauge(canvas, "Up", Gauge::Axis::Up, kCentre, {0, 0}, 0);
    up.AddNotch(0.5f);
    engine::UIRect* notch = rect(up.root().FindChild("Notch"));
    ASSERT_NE(notch, nullptr);
    // Half of the 260 inside is 130, so with the inset of 10 and the 3 taken back the notch sits
    // at 137.
    EXPECT_FLOAT_EQ(notch->anchoredPosition().y, 10 + 130 - 3) << "half way up";
    EXPECT_LT(notch->sizeDelta().y, notch->sizeDelta().x) << "across the track, thin";
}

// The bold look: green up to the mark, red beyond it, and the level shown by
// a needle whose middle rides on the level and never leaves the track.
TEST_F(CueKit, AGaugeWithZonesShowsItsLevelAsANeedleInsideTheTrack) {
    // The mark at 0.6 splits the 260 inside into 156 below it and 104 beyond, so the upper zone
    // starts at 166.
    Gauge up = MakeGauge(canvas, "Up", Gauge::Axis::Up, kCentre, {0, 0}, 0.6f);
    up.UseZones();
    engine::SceneObject* mark = up.root().FindChild("Mark");
    engine::SceneObject* over = mark->FindChild("Over");
    engine::SceneObject* needle = up.root().FindChild("Needle");
    ASSERT_TRUE(over && needle);
    auto* band = mark->FindChild("Band")->GetComponent<engine::UIRect>();
    auto* beyond = over->GetComponent<engine::UIRect>();
    EXPECT_FLOAT_EQ(band->sizeDelta().y + beyond->sizeDelta().y, 260) << "the zones fill it";
    EXPECT_FLOAT_EQ(beyond->anchoredPosition().y, 10 + 0.6f * 260) << "red starts at the mark";
    up.ShowMark(true);
    // "Over" is a child of the mark and is shown or hidden with it, so the check has to ask about
    // the whole hierarchy, not the object's own switch.
    EXPECT_TRUE(over->activeInHierarchy());
    EXPECT_FALSE(up.root().FindChild("MarkLine")->FindChild("Line")->activeInHierarchy())
        << "no ink line beside the needle";
    auto* rect = needle->GetComponent<engine::UIRect>();
    // Thickness is read from the needle, so the cases hold for any size. At 0 and 1 the middle
    // stops half a thickness inside the track, which keeps the needle's edge from passing 10 or
    // 270.
    const float thick = rect->sizeDelta().y;
    // Track inside: 10 to 270.
    const struct {
        float level, middle;
    } cases[] = {{0.5f, 10 + 130}, {0, 10 + thick / 2}, {1, 270 - thick / 2}};
    for (const auto& c : cases) {
        up.SetLevel(c.level);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y + thick / 2, c.middle) << "level " << c.level;
    }
    up.ShowMark(false);
    EXPECT_FALSE(over->activeInHierarchy());
    EXPECT_TRUE(needle->activeInHierarchy()) << "the needle shows the speed at all times";
}

TEST_F(CueKit, ATallyAndACueCardSayWhatTheyAreGiven) {
    Tally plain =
        MakeTally(canvas, "Plain", kCentre, {0, 0}, Picture("common/mark_circle", {80, 80}));
    Tally left =
        MakeTally(canvas, "Left", kCentre, {0, 0}, Picture("common/mark_circle", {80, 80}), "left");
    EXPECT_EQ(plain.text(), "0");
    // A second number adds the total, while a tally made with a word puts that word after its
    // single number.
    plain.Show(2, 3);
    EXPECT_EQ(plain.text(), "2 of 3");
    left.Show(5);
    EXPECT_EQ(left.text(), "5 left");

    CueCard card = MakeCueCard(canvas, "Card", kCentre, {0, 0});
    EXPECT_FALSE(card.shown()) << "hidden until there is something to say";
    card.Show("Ride past slowly");
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.line(), "Ride past slowly");
    card.Hide();
    EXPECT_FALSE(card.shown());
}

TEST_F(CueKit, APointingHandGlidesFromItsStartToItsEndAndFadesEachCycle) {
    PointingHand hand = MakePointingHand(screen, "Hand", 10);
    hand.SetPath({0, 0}, {4, 2});
    EXPECT_FALSE(hand.shown());
    hand.Show(true);
    // Both helpers look the value up afresh at each call, so they follow the hand after every
    // Step.
    auto at = [&] { return hand.object().localPosition(); };
    auto alpha = [&] {
        return hand.object()
            .FindChild("Picture")
            ->GetComponent<engine::SpriteRenderer>()
            ->color()
            .a;
    };
    EXPECT_FLOAT_EQ(at().x, 0);
    EXPECT_FLOAT_EQ(alpha(), 0) << "it comes in";
    // The steps add up to 0.3, 1.0, 1.8, 2.4 and 2.7 seconds into the path: resting on the start,
    // halfway along, arrived, fading, then back near the start. Changing one step shifts every
    // later check.
    hand.Step(0.3f);
    EXPECT_FLOAT_EQ(at().x, 0) << "pressing on the start";
    hand.Step(0.7f);
    EXPECT_GT(at().x, 0.5f);
    EXPECT_LT(at().x, 3.5f) << "on its way";
    EXPECT_LT(hand.object().localScale().x, 1) << "pressed while it drags";
    hand.Step(0.8f);
    EXPECT_FLOAT_EQ(at().x, 4);
    EXPECT_FLOAT_EQ(at().y, 2);
    hand.Step(0.6f);
    EXPECT_LT(alpha(), 0.5f) << "it fades at the end";
    hand.Step(0.3f);  // a new cycle
    EXPECT_LT(at().x, 0.5f);
    hand.Show(false);
    EXPECT_FALSE(hand.object().activeSelf());
}

TEST_F(CueKit, ATappingHandPressesItsPointOnceABeat) {
    PointingHand hand = MakePointingHand(screen, "Hand", 10);
    hand.SetTapping({2, 1}, 0.75f);
    hand.Show(true);
    int presses = 0;
    bool was = false;
    float farthest = 0;
    // The state is read before each step, so the frames seen run from 0 to just under 3 seconds.
    // With a beat of 0.75 that is four taps, and a fifth starting at 3 seconds would not be
    // counted.
    for (int frame = 0; frame < 180; ++frame) {  // three seconds
        bool now = hand.pressing();
        // A press lasts several frames, so only the change from up to down counts as a tap.
        if (now && !was) ++presses;
        if (now) {
            EXPECT_FLOAT_EQ(hand.object().localPosition().x, 2) << "down on its point";
            EXPECT_LT(hand.object().localScale().x, 1);
        }
        engine::Vec3 at = hand.object().localPosition();
        // Distance from the point is the sideways offset plus the upright one, and the largest is
        // kept, since the hand may be lifted in either direction.
        farthest = std::max(farthest, std::abs(at.x - 2) + std::abs(at.y - 1));
        was = now;
        hand.Step(1.0f / 60);
    }
    EXPECT_EQ(presses, 4) << "one tap a beat";
    EXPECT_GT(farthest, 0.2f) << "lifted between the taps";
    hand.Show(false);
    EXPECT_FALSE(hand.pressing());
}

TEST_F(CueKit, AWatchRunsEveryFrameWithTheGameStepWhileItsOwnerIsActive) {
    int calls = 0;
    float seconds = 0;
    // The callback holds references to the two locals above, so the world must not be stepped
    // again once this test's body has returned.
    Watch(screen, [&](float step) {
        ++calls;
        seconds += step;
    });
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(seconds, 0.2f, 1e-5f);
    // Switching off the owner is enough to silence the watch: the third step still runs the world,
    // but the count stays at 2.
    screen.SetActive(false);
    world.Step(0.1);
    EXPECT_EQ(calls, 2) << "quiet while its screen is off";
}

}  // namespace
}  // namespace content::kit
