#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/chapter1/dream/dream_cues.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game_run.h"
#include "screens/dream/dream_screen_manager.h"

namespace content::testing {
namespace {

// The flight as a new player reads it: the progress gauge, the bursts at
// each contact and the line after a failure.
class DreamCuesRun : public GameRun {
  protected:
    DreamCuesRun() { engine::Random::SetFixedSeed(4); }
    ~DreamCuesRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    void SetUp() override {
        ContinueTo(2);
        dream = world.FindFirst<game::DreamScreenManager>();
        ASSERT_NE(dream, nullptr);
        engine::SceneObject* layer =
            world.Find("DreamScreen")->FindChild("Canvas")->FindChild("DTCues");
        ASSERT_NE(layer, nullptr);
        gauge = layer->FindChild("FlightProgress");
        card = layer->FindChild("FailureLine");
        vevo = world.Find("FlyingVevo");
        ASSERT_TRUE(gauge && card && vevo);
    }
    // The share of the flight the gauge shows.
    float Progress() {
        float level = gauge->FindChild("Level")->GetComponent<engine::UIRect>()->sizeDelta().x;
        return level / 500;  // the gauge's inside
    }
    std::string Line() {
        if (!card->activeInHierarchy()) return "";
        return card->FindChild("Line")->GetComponent<engine::TextLabel>()->text();
    }
    bool Bursting(const char* name) { return vevo->FindChild(name)->activeInHierarchy(); }
    float Height() { return vevo->position().y; }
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

    game::DreamScreenManager* dream = nullptr;
    engine::SceneObject* gauge = nullptr;
    engine::SceneObject* card = nullptr;
    engine::SceneObject* vevo = nullptr;
    double nextBurn = 0;
    float lastHeight = 0;
};

TEST_F(DreamCuesRun, TheGaugeFillsOverTheFlightAndASinkToTheFloorReadsAsAFailure) {
    runner.RunGameSeconds(0.5);
    float start = Progress();
    EXPECT_LT(start, 0.05f);
    EXPECT_TRUE(gauge->activeInHierarchy());
    // Left alone she sinks into the clouds.
    while (!dream->strikingOut && world.time().time < 30)
        runner.RunFrame();
    ASSERT_TRUE(dream->strikingOut);
    float before = Progress();
    EXPECT_GT(before, start) << "the flight had gone on";
    runner.RunFrames(2);
    EXPECT_EQ(Line(), dream::kFloorLine);
    EXPECT_TRUE(Bursting("BadBurst")) << "a jolt, not a bounce";
    EXPECT_FALSE(Bursting("GoodBurst"));
    runner.RunGameSeconds(2);
    EXPECT_LT(Progress(), before) << "the flight starts again from nothing";
    EXPECT_FALSE(Bursting("BadBurst"));
    runner.RunGameSeconds(3);
    EXPECT_EQ(Line(), "") << "the line goes once read";

    // Kept between the lanes she flies on to the end; the gauge only goes
    // back with a failure, which shows its jolt.
    float last = Progress(), highest = 0;
    while (!capture.Contains("From MoonWalking to KissingScene") && world.time().time < 200) {
        HoldAt(-0.4f);
        if (Progress() < last - 0.01f) {
            EXPECT_NE(Line(), "") << "the gauge went back without a failure shown";
        }
        last = Progress();
        highest = std::max(highest, last);
    }
    ASSERT_TRUE(capture.Contains("From MoonWalking to KissingScene"));
    EXPECT_GT(highest, 0.97f) << "full when she arrives";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(DreamCuesRun, GoodAndBadContactsBurstDifferently) {
    engine::AnimationController* anim =
        world.Find("DreamScreen")->GetComponent<engine::AnimationController>();
    bool sawGood = false, sawBad = false;
    // In the upper lane she meets what drifts there, good and bad.
    while (!(sawGood && sawBad) && world.time().time < 150 &&
           !capture.Contains("From MoonWalking to KissingScene")) {
        bool wasGood = anim->GetBool("Good"), wasBad = anim->GetBool("Bad");
        HoldAt(2.2f);
        if (!wasGood && anim->GetBool("Good") && !anim->GetBool("Bad")) {
            sawGood = true;
            EXPECT_TRUE(Bursting("GoodBurst"));
            EXPECT_FALSE(Bursting("BadBurst"));
            EXPECT_EQ(Line(), "") << "a good thing needs no words";
        }
        if (!wasBad && anim->GetBool("Bad")) {
            sawBad = true;
            EXPECT_TRUE(Bursting("BadBurst"));
            EXPECT_EQ(Line(), dream->strikingOut ? dream::kFloorLine : dream::kHitLine);
        }
    }
    EXPECT_TRUE(sawGood);
    EXPECT_TRUE(sawBad);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
