#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "content/chapter2/bike/bike_animations.h"
#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game_run.h"
#include "screens/bike/bike_screen_manager.h"

namespace content::testing {
namespace {

// The ride played by its cues alone: the line under the warning sign and the
// speed gauge beside the pedal, read as a new rider reads them.
class BikeCuesRun : public GameRun {
  protected:
    BikeCuesRun() { engine::Random::SetFixedSeed(5); }
    ~BikeCuesRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    void SetUp() override {
        ContinueTo(8);
        ride = world.FindFirst<game::BikeScreenManager>();
        ASSERT_NE(ride, nullptr);
        control = *world.input().LocateElement("UISpeedUp");
        engine::SceneObject* layer = world.Find("DTCues");
        ASSERT_NE(layer, nullptr);
        card = layer->FindChild("RideCue");
        gauge = layer->FindChild("SpeedGauge");
        ASSERT_TRUE(card && gauge);
    }
    double now() const { return world.time().time; }
    void Hold(bool down) {
        if (down == holding) return;
        if (down)
            runner.script().Press(runner.now() + 0.001, control);
        else
            runner.script().Release(runner.now() + 0.001, control);
        holding = down;
    }
    // The cue line, or "" when none is up.
    std::string CueLine() {
        if (!card->activeInHierarchy()) return "";
        return card->FindChild("Line")->GetComponent<engine::TextLabel>()->text();
    }
    bool MarkShown() { return gauge->FindChild("Mark")->activeInHierarchy(); }
    // The gauge's level against its line, both in the gauge's own units.
    bool UnderTheLine() {
        float level = gauge->FindChild("Level")->GetComponent<engine::UIRect>()->sizeDelta().y;
        float line = gauge->FindChild("MarkLine")
                         ->FindChild("Line")
                         ->GetComponent<engine::UIRect>()
                         ->anchoredPosition()
                         .y;
        // The level starts at the ring (10); the line is 10 thick.
        return 10 + level < line + 5 - 4;
    }
    bool Crashed(float before) { return before > 1 && ride->distance() == 0; }

    game::BikeScreenManager* ride = nullptr;
    engine::Vec2 control;
    engine::SceneObject* card = nullptr;
    engine::SceneObject* gauge = nullptr;
    bool holding = false;
};

TEST_F(BikeCuesRun, ARiderWhoDoesWhatTheCuesSayNeverCrashes) {
    engine::SceneObject* hint = world.Find("DTSpeedUpIcon")->FindChild("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy()) << "the pedal says what it wants";
    EXPECT_EQ(CueLine(), "");
    EXPECT_FALSE(MarkShown()) << "no safe speed to keep before a warning";

    int warningsSeen = 0;
    std::string last;
    while (!capture.Contains("From Cycling to Crashing") && now() < 300) {
        std::string line = CueLine();
        if (!line.empty() && line != last && line.find("All clear") == std::string::npos)
            ++warningsSeen;
        last = line;
        if (line.find("let go and wait") != std::string::npos)
            Hold(false);
        else if (MarkShown())
            Hold(UnderTheLine());
        else
            Hold(true);
        float before = ride->distance();
        runner.RunFrame();
        ASSERT_FALSE(Crashed(before))
            << "crashed at obstacle " << ride->nextObstacle() << " while the cue said: " << line;
        if (before > 0 && ride->currentSpeed() > 0) {
            ASSERT_FALSE(hint->activeInHierarchy()) << "gone while the bike moves";
        }
    }
    Hold(false);
    runner.RunFrame();
    EXPECT_EQ(warningsSeen, 4) << "one line for each obstacle";
    EXPECT_LT(now(), 150) << "keeping under the line is not a crawl";
    EXPECT_FALSE(gauge->activeInHierarchy()) << "the ride takes over";
    EXPECT_EQ(CueLine(), "");
    // Into the hedge by the post office: the last line says she is there.
    while (ride->currentSpeed() > 0 || ride->distance() < ride->mTotalDistance - 40) {
        if (now() > 330) break;
        runner.RunFrame();
    }
    runner.RunFrame();
    engine::SceneObject* arrival = world.Find("DTCues")->FindChild("ArrivalCue");
    ASSERT_TRUE(arrival && arrival->activeInHierarchy());
    EXPECT_EQ(arrival->FindChild("Line")->GetComponent<engine::TextLabel>()->text(),
              "Made it to the post office, just!");
    ASSERT_TRUE(RunUntil("Starting screen: 9", 30));
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(BikeCuesRun, ACrashIsFollowedByTheRuleItBrokeForAFewSeconds) {
    double crashAt = -1;
    while (crashAt < 0 && now() < 60) {
        Hold(true);  // straight on into grandma
        float before = ride->distance();
        runner.RunFrame();
        if (MarkShown() && !UnderTheLine()) {
            ASSERT_NE(CueLine().find("randma"), std::string::npos) << CueLine();
        }
        if (Crashed(before)) crashAt = now();
    }
    ASSERT_GT(crashAt, 0) << "riding on into her crashes";
    Hold(false);
    runner.RunGameSeconds(1);
    EXPECT_EQ(CueLine(), "Too fast! Let go and wait for grandma");
    runner.RunGameSeconds(5);
    EXPECT_EQ(CueLine(), "") << "the rule goes once it has been read";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// A rider who lets go at every warning and waits is never stuck: each
// obstacle leaves the lane within a few seconds, "all clear" says to ride on,
// and the ride ends without a crash.
TEST_F(BikeCuesRun, ARiderWhoStopsAtEachWarningAndWaitsFinishes) {
    engine::SceneObject* hint = world.Find("DTSpeedUpIcon")->FindChild("Hint");
    double warnedAt = -1;
    int cleared = 0;
    while (!capture.Contains("From Cycling to Crashing") && now() < 300) {
        bool warned = MarkShown();
        if (warned && warnedAt < 0) {
            warnedAt = now();
            EXPECT_NE(CueLine().find("wait"), std::string::npos) << CueLine();
        }
        if (!warned && warnedAt >= 0) {
            EXPECT_LT(now() - warnedAt, 6) << "obstacle " << cleared << " clears soon";
            EXPECT_EQ(CueLine(), "All clear: hold to pedal");
            warnedAt = -1;
            ++cleared;
        }
        if (warned) {
            EXPECT_FALSE(hint->activeInHierarchy()) << "no Hold beside a warning";
        }
        Hold(!warned);
        float before = ride->distance();
        runner.RunFrame();
        ASSERT_FALSE(Crashed(before)) << "crashed at obstacle " << ride->nextObstacle();
    }
    Hold(false);
    EXPECT_EQ(cleared, 4);
    std::printf("stop-and-wait rider reached the finale after %.1f s\n", now());
    ASSERT_TRUE(RunUntil("Starting screen: 9", 30));
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// Waiting is the safe way, not a way round the rule: held straight on into
// any obstacle, she still crashes there and the ride starts again.
class BikeHeldThrough : public BikeCuesRun, public ::testing::WithParamInterface<int> {};

TEST_P(BikeHeldThrough, HoldingThroughTheObstacleStillCrashes) {
    const int target = GetParam();
    bool crashed = false;
    while (!crashed && now() < 200) {
        Hold(ride->nextObstacle() == target || !MarkShown());
        float before = ride->distance();
        runner.RunFrame();
        crashed = Crashed(before);
        ASSERT_LT(ride->distance(), bike::kObstacles[target].rideDistance + 5) << "rode through it";
    }
    EXPECT_TRUE(crashed);
    Hold(false);
    runner.RunGameSeconds(1);
    EXPECT_NE(CueLine().find("Too fast! Let go and wait"), std::string::npos) << CueLine();
    // The new ride warns of grandma again, with her crossing.
    while (!MarkShown() && now() < 260) {
        Hold(true);
        runner.RunFrame();
    }
    EXPECT_EQ(ride->nextObstacle(), 0);
    EXPECT_EQ(CueLine(), "Grandma is crossing: let go and wait");
    Hold(false);
    while (MarkShown() && now() < 280)
        runner.RunFrame();
    EXPECT_EQ(ride->nextObstacle(), 1) << "she crossed";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EachObstacle, BikeHeldThrough, ::testing::Values(0, 1, 2, 3));

// Stopped, the street is not frozen: her foot is down on the road and the
// clouds drift, and both go back to riding when she pedals off.
TEST_F(BikeCuesRun, StandingSheHasAFootDownAndTheSkyDrifts) {
    auto* leg = world.Find("RightLeg")->GetComponent<engine::SpriteRenderer>();
    engine::SceneObject* cloud = world.Find("Cloud2");
    ASSERT_TRUE(leg && cloud);
    runner.RunGameSeconds(0.5);
    EXPECT_EQ(leg->sprite().picture, "bike/leg_down") << "standing at the start";
    float x = cloud->position().x;
    runner.RunGameSeconds(2);
    EXPECT_EQ(ride->distance(), 0);
    EXPECT_GT(std::abs(cloud->position().x - x), 0.05f) << "the sky moves while she stands";
    Hold(true);
    runner.RunGameSeconds(1);
    EXPECT_NE(leg->sprite().picture, "bike/leg_down") << "on the pedal again";
    Hold(false);
    runner.RunGameSeconds(2);
    EXPECT_EQ(leg->sprite().picture, "bike/leg_down") << "down again once she stands";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(BikeCuesRun, AfterWaitingForGrandmaThePedalAsksAgain) {
    engine::SceneObject* hint = world.Find("DTSpeedUpIcon")->FindChild("Hint");
    while (CueLine().find("let go and wait") == std::string::npos && now() < 60) {
        Hold(true);
        runner.RunFrame();
    }
    Hold(false);
    while (MarkShown() && now() < 90)
        runner.RunFrame();
    ASSERT_FALSE(MarkShown()) << "grandma has crossed";
    EXPECT_FALSE(hint->activeInHierarchy()) << "not at once";
    runner.RunGameSeconds(3.5);
    EXPECT_TRUE(hint->activeInHierarchy()) << "standing with the way clear, the pedal asks again";
    Hold(true);
    runner.RunGameSeconds(0.5);
    EXPECT_FALSE(hint->activeInHierarchy());
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// Where the figures meet the bike, the pedal and its gauge stand well above
// them, so nothing of the road is behind a control.
TEST_F(BikeCuesRun, NoObstacleIsBehindThePedalOrTheGauge) {
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* figure =
            world.Find("Obstacle" + std::to_string(i))->FindChild("Figure");
        // The figures stand on the road; their tops are at most 360 px up.
        float top = 540 - figure->position().y * 100 - 360;
        EXPECT_GT(top, control.y + 130) << "obstacle " << i;
    }
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
