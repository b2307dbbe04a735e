#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/chapter1/dream/dream_cues.h"
#include "content/chapter1/dream/dream_layout.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game_run.h"
#include "screens/dream/dream_screen_manager.h"

namespace content::testing {
namespace {

// The flight as a new player reads it: the progress gauge with its legs, the
// tapping hand and the lines, the floor's glow, the bursts at each contact.
class DreamCuesRun : public GameRun {
  protected:
    void Enter(std::uint32_t seed) {
        engine::Random::SetFixedSeed(seed);
        ASSERT_NO_FATAL_FAILURE(ContinueTo(2));
        dream = world.FindFirst<game::DreamScreenManager>();
        ASSERT_NE(dream, nullptr);
        anim = dream->sceneObject().GetComponent<engine::AnimationController>();
        engine::SceneObject* layer =
            world.Find("DreamScreen")->FindChild("Canvas")->FindChild("DTCues");
        ASSERT_NE(layer, nullptr);
        gauge = layer->FindChild("FlightProgress");
        card = layer->FindChild("FlightLine");
        vevo = world.Find("FlyingVevo");
        engine::SceneObject* space = world.Find("DreamScreen")->FindChild("Space");
        hand = space->FindChild("TapHand");
        glow = space->FindChild("FloorGlow");
        ASSERT_TRUE(gauge && card && vevo && hand && glow);
    }
    ~DreamCuesRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    // The share of the flight the gauge shows, and the share it keeps.
    float Progress() { return Length(gauge->FindChild("Level")) / 500; }  // the gauge's inside
    float Kept() {
        engine::SceneObject* mark = gauge->FindChild("Mark");
        return mark->activeSelf() ? Length(mark->FindChild("Band")) / 500 : 0;
    }
    static float Length(engine::SceneObject* strip) {
        return strip->GetComponent<engine::UIRect>()->sizeDelta().x;
    }
    std::string Line() {
        if (!card->activeInHierarchy()) return "";
        return card->FindChild("Line")->GetComponent<engine::TextLabel>()->text();
    }
    bool Bursting(const char* name) { return vevo->FindChild(name)->activeInHierarchy(); }
    float Height() { return vevo->position().y; }
    float Glow() { return glow->GetComponent<engine::SpriteRenderer>()->color().a; }
    bool Failing() { return anim->GetBool("Bad"); }
    // A line in the words of the input last used.
    std::string Says(const dream::DeviceLine& line) { return line.For(world.input().lastDevice()); }
    bool Arrived() { return capture.Contains("From MoonWalking to KissingScene"); }
    // Fires whenever she sinks below `height`, as a player keeps her there.
    void HoldAt(float height) {
        bool sinking = Height() < lastHeight;
        lastHeight = Height();
        if (Height() < height && sinking && world.time().time >= nextBurn) {
            runner.script().KeyTap(runner.now() + 0.001, engine::Key::Space);
            nextBurn = world.time().time + 0.2;
        }
        runner.RunFrame();
    }
    // Taps once she is clearly falling below `height` (sooner when she is
    // well below it): each burn starts while she still sinks, as a calm
    // player's does.
    void FloatAt(float height) {
        const float speed = (Height() - lastHeight) * 60;
        lastHeight = Height();
        const float falling = Height() < height - 0.4f ? 0 : -0.5f;
        if (Height() < height && speed < falling && world.time().time >= nextBurn) {
            runner.script().KeyTap(runner.now() + 0.001, engine::Key::Space);
            nextBurn = world.time().time + 0.2;
        }
        runner.RunFrame();
    }
    // Half way between the two lanes, as their trails show them.
    static constexpr float kBetweenTheLanes = 0.0f;

    game::DreamScreenManager* dream = nullptr;
    engine::AnimationController* anim = nullptr;
    engine::SceneObject* gauge = nullptr;
    engine::SceneObject* card = nullptr;
    engine::SceneObject* vevo = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* glow = nullptr;
    double nextBurn = 0;
    float lastHeight = 0;
};

TEST_F(DreamCuesRun, LeftAloneSheIsWarnedThenFallsIntoTheCloudsAndTheLegStartsAgain) {
    Enter(4);
    runner.RunGameSeconds(0.5);
    EXPECT_LT(Progress(), 0.05f);
    EXPECT_TRUE(gauge->activeInHierarchy());
    EXPECT_EQ(Line(), dream::kOpeningLine.pointer) << "she came in by a tap";
    EXPECT_TRUE(hand->activeInHierarchy()) << "the hand shows the beat";
    EXPECT_EQ(Glow(), 0) << "high up the floor is quiet";

    // Left alone she sinks: the warning comes before the floor, and the floor
    // glows the more the lower she is.
    float lastGlow = 0;
    bool warned = false;
    while (!dream->strikingOut && world.time().time < 30) {
        runner.RunFrame();
        EXPECT_GE(Glow(), lastGlow) << "at " << Height();
        lastGlow = Glow();
        if (Height() < dream::kLowHeight && !Failing()) {
            warned = true;
            EXPECT_EQ(Line(), Says(dream::kLowLine)) << "at " << Height();
            EXPECT_TRUE(hand->activeInHierarchy());
        }
    }
    ASSERT_TRUE(dream->strikingOut);
    EXPECT_TRUE(warned);
    EXPECT_GT(Glow(), 0.95f);
    float before = Progress();
    EXPECT_GT(before, 0.05f) << "the flight had gone on";
    runner.RunFrames(2);
    EXPECT_EQ(Line(), Says(dream::kFloorLine));
    EXPECT_TRUE(Bursting("BadBurst")) << "a jolt, not a bounce";
    EXPECT_FALSE(Bursting("GoodBurst"));
    runner.RunGameSeconds(0.8);
    EXPECT_LT(vevo->FindChild("Body")->position().y, Height() - 0.3f)
        << "she sinks into the clouds instead of bouncing";
    runner.RunGameSeconds(1.2);
    EXPECT_LT(Progress(), before) << "the first leg starts again";
    EXPECT_EQ(Kept(), 0) << "no leg was won";
    EXPECT_FALSE(Bursting("BadBurst"));
    EXPECT_NEAR(vevo->FindChild("Body")->localPosition().y, dream::kBodyLift.y, 1e-4f)
        << "back in the air";

    // Kept between the lanes she flies on to the end; once she has kept the
    // beat the hint goes, and the gauge only goes back with a failure.
    float last = Progress(), highest = 0;
    bool shownAgain = false;
    while (!Arrived() && world.time().time < 200) {
        HoldAt(kBetweenTheLanes);
        shownAgain =
            shownAgain || (Line() == Says(dream::kOpeningLine) && hand->activeInHierarchy());
        if (Progress() < last - 0.01f) {
            EXPECT_NE(Line(), "") << "the gauge went back without a failure shown";
        }
        last = Progress();
        highest = std::max(highest, last);
    }
    ASSERT_TRUE(Arrived());
    EXPECT_GT(highest, 0.97f) << "full when she arrives";
    EXPECT_TRUE(shownAgain) << "after the fall the beat is shown again";
    EXPECT_FALSE(hand->activeInHierarchy()) << "the beat was followed";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// A failure in the second leg starts that leg again: the gauge keeps the
// first, her date's planet stays as near, and the end comes a leg sooner.
TEST_F(DreamCuesRun, AFailureInTheSecondLegResumesAtThatLeg) {
    Enter(5);
    const double start = world.time().time;
    while (world.time().time - start < dream::kLegSeconds + 2) {
        HoldAt(kBetweenTheLanes);
        ASSERT_FALSE(Failing()) << "between the lanes nothing touches her";
    }
    EXPECT_EQ(anim->currentStateName(0), "FlightLeg2");
    EXPECT_NEAR(Kept(), 1.0f / 3, 0.01f) << "the first leg is won";
    const float planetX = world.Find("DatePlanet")->position().x;
    // She stops tapping and sinks to the floor.
    while (!dream->strikingOut && world.time().time - start < 30)
        runner.RunFrame();
    ASSERT_TRUE(dream->strikingOut);
    ASSERT_TRUE(RunUntil("The flight starts again", 3));
    const double restart = world.time().time;
    runner.RunFrame();
    EXPECT_EQ(anim->currentStateName(0), "FlightLeg2");
    EXPECT_NEAR(Progress(), 1.0f / 3, 0.01f) << "not back to nothing";
    EXPECT_NEAR(Kept(), 1.0f / 3, 0.01f);
    const float third =
        dream::kDatePlanetStart.x + (dream::kDatePlanetEnd.x - dream::kDatePlanetStart.x) / 3;
    EXPECT_NEAR(world.Find("DatePlanet")->position().x, third, 0.05f)
        << "the planet keeps its way, back only to where the leg began";
    EXPECT_GT(world.Find("DatePlanet")->position().x, planetX) << "but no nearer";
    EXPECT_NEAR(Height(), 1.0f, 0.1f) << "a new run from her start";

    while (!Arrived() && world.time().time - restart < 40)
        HoldAt(kBetweenTheLanes);
    ASSERT_TRUE(Arrived());
    EXPECT_NEAR(world.time().time - restart, 2 * dream::kLegSeconds, 0.2) << "the two legs left";
    EXPECT_EQ(capture.Count("From MoonWalking to KissingScene"), 1);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// Hovering between the lanes touches nothing, whatever drifts in; and every
// thing that does drift in shows at a glance what it is.
class DreamHoverRun : public DreamCuesRun, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(DreamHoverRun, HoveringBetweenTheLanesTouchesNothingAndEachThingShowsWhatItIs) {
    Enter(GetParam());
    const double start = world.time().time;
    int seen = 0;
    bool learnt = false, worded = false;
    while (!Arrived() && world.time().time < 60) {
        FloatAt(kBetweenTheLanes);
        if (!worded && dream->fireCO && dream->fireCO.running()) {
            worded = true;
            EXPECT_EQ(Line(), dream::kOpeningLine.keys) << "flown by Space, the line says so";
        }
        if (!learnt && world.time().time - start > 8) {
            learnt = true;
            EXPECT_EQ(Line(), "") << "she keeps the beat: the hint has gone";
            EXPECT_FALSE(hand->activeInHierarchy());
        }
        ASSERT_FALSE(Failing()) << "at " << Height();
        ASSERT_FALSE(anim->GetBool("Good")) << "nor anything good";
        for (const char* lane : {"UpperSpawner", "LowerSpawner"})
            for (engine::SceneObject* thing : world.Find(lane)->children()) {
                if (thing->position().x >= dream::kUpperSpawner.x - 0.01f) continue;  // just come
                engine::SceneObject* mark = thing->FindChild("Mark");
                ASSERT_NE(mark, nullptr);
                const char* wanted = thing->name() == "Good" ? "dream/halo_good" : "dream/rim_bad";
                EXPECT_EQ(mark->GetComponent<engine::SpriteRenderer>()->sprite().picture, wanted);
                ++seen;
            }
    }
    EXPECT_TRUE(Arrived());
    EXPECT_TRUE(worded);
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, DreamHoverRun, ::testing::Values(1u, 2u, 3u, 6u));

// Dipping into a lane meets what comes there, good and bad, and each reads
// differently.
struct Lane {
    const char* name;
    float height;
};
class DreamLaneRun : public DreamCuesRun, public ::testing::WithParamInterface<Lane> {};

TEST_P(DreamLaneRun, DippingIntoALaneGathersAndGoodAndBadBurstDifferently) {
    Enter(3);  // a seed that sends a good thing into each lane before the end
    bool sawGood = false, sawBad = false;
    while (!(sawGood && sawBad) && world.time().time < 150 && !Arrived()) {
        bool wasGood = anim->GetBool("Good"), wasBad = Failing();
        HoldAt(GetParam().height);
        if (!wasGood && anim->GetBool("Good") && !Failing()) {
            sawGood = true;
            EXPECT_TRUE(Bursting("GoodBurst"));
            EXPECT_FALSE(Bursting("BadBurst"));
            EXPECT_NE(Line(), dream::kHitLine) << "a good thing needs no words";
        }
        if (!wasBad && Failing()) {
            sawBad = true;
            EXPECT_TRUE(Bursting("BadBurst"));
            EXPECT_EQ(Line(), dream->strikingOut ? Says(dream::kFloorLine) : dream::kHitLine);
        }
    }
    EXPECT_TRUE(sawGood);
    EXPECT_TRUE(sawBad);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Lanes, DreamLaneRun,
                         ::testing::Values(Lane{"upper", 2.2f}, Lane{"lower", -1.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content::testing
