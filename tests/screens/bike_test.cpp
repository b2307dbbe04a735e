/*
 * Plays the bike ride frame by frame on a scene built in code, steered by a scripted space key,
 * and checks speed, scenery, animator, sounds and the finish event. The fixture assembles an
 * inactive screen; a test may change its tuning, then starts it, holds or releases the key and
 * runs frames up to a time or a distance. Cruising works by setting the acceleration rate to 0, so
 * a test that wants more speed afterwards has to restore the rate. The scene has no animations, so
 * tests themselves call the methods that report a crash played out or an obstacle gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "screens/bike/bike_screen_manager.h"
#include "single_screen_fixture.h"

namespace game::testing {
namespace {

using States = BikeScreenManager::SCREEN_STATES;
constexpr float kFrame = 1.0f / 60;

// The ride with every part the screen turns and moves, an animator with its
// parameters and the obstacles' states, and no animations.
class BikeTest : public ScreenTest {
  protected:
    BikeTest() {
        AddClips("BikeScreen",
                 {AudioManager::Sound_bikeScreen_amb, AudioManager::Sound_bikeScreen_alert1,
                  AudioManager::Sound_bikeScreen_alert2, AudioManager::Sound_bikeScreen_pedaling,
                  AudioManager::Sound_bikeScreen_brake, AudioManager::Sound_bikeScreen_cat,
                  AudioManager::Sound_bikeScreen_end, "background_music"});
        engine::SceneObject& object = scene->CreateObject("BikeScreen");
        // Inactive while the parts below are attached, so the screen does not wake with its fields
        // half filled; the test starts it afterwards.
        object.SetActive(false);
        screenObject = &object;
        bike = &object.AddComponent<BikeScreenManager>();
        engine::AnimationGraph graph;
        graph.AddBool("fast").AddBool("warning").AddBool("catStartled");
        // The graph gets no transitions, so nothing in it uses up a trigger or leaves a state. A
        // trigger can be checked long after it was raised, and a return to Idle has to be played
        // by hand.
        graph.AddTrigger("brake").AddTrigger("bypass").AddTrigger("reset").AddTrigger("crash");
        engine::AnimationLayer& obstacles = graph.AddLayer("Obstacles").AddState("Idle");
        for (int i = 0; i < 4; ++i)
            obstacles.AddState("Obstacle" + std::to_string(i));
        animator = &object.AddComponent<engine::AnimationController>();
        animator->SetGraph(graph);

        engine::SceneObject& canvas = scene->CreateObject("Canvas", &object);
        engine::SceneObject& control = scene->CreateObject("UISpeedUp", &canvas);
        control.AddComponent<engine::UIImage>();
        bike->mUISpeedUpImage = &control;
        bike->mSpeedUpIcon = &scene->CreateObject("DTSpeedUpIcon", &canvas);
        bike->mRightLeg = &Part(object, "RightLeg");
        bike->mLeftLeg = &Part(object, "LeftLeg");
        for (int i = 0; i < 8; ++i)
            bike->mLegAnimation.push_back({"leg" + std::to_string(i), {100, 100}});
        bike->mRightPedalPivot = &scene->CreateObject("RightPedal", &object);
        bike->mLeftPedalPivot = &scene->CreateObject("LeftPedal", &object);
        bike->mLeftPedalPivot->SetLocalEulerAngles({0, 0, 180});
        bike->mFrontWheel = &scene->CreateObject("FrontWheel", &object);
        bike->mBackWheel = &scene->CreateObject("BackWheel", &object);
        bike->mMotionBlur = &Part(object, "MotionBlur");
        bike->mWarningSign = &Part(object, "WarningSign");
        city = &scene->CreateObject("City", &object);
        bike->mCityBackground = city;
        bike->mClouds = &scene->CreateObject("Clouds", &object);
        bike->mBikeIcon = &scene->CreateObject("BikeIcon", &object);
        bike->mCat = &scene->CreateObject("Cat", city);
        bike->mCat->SetLocalPosition({0, 2, 0});
        // Obstacles at ride distances 100, 160, 220 and 280.
        for (float distance : {100.0f, 160.0f, 220.0f, 280.0f})
            AddObstacle(distance);
    }

    void AddObstacle(float rideDistance) {
        // Read before the obstacle is added, so it is that obstacle's own place. The three lists
        // grow together here: obstacle, sign and animation with the same index belong together,
        // and the animator needs a state of that name.
        auto index = bike->mObstacles.size();
        engine::SceneObject& obstacle =
            scene->CreateObject("Obstacle" + std::to_string(index), city);
        // Turns a ride distance into a place in the city, which scrolls 715 units over a ride of
        // 500. Distance 100 becomes 143, and after 100 units of riding the city stands at -143,
        // which cancels it out.
        obstacle.SetLocalPosition({rideDistance * 715 / 500, 0, 0});
        bike->mObstacles.emplace_back(&obstacle);
        bike->mWarningSigns.push_back({"sign" + std::to_string(index), {100, 100}});
        bike->mObstacleAnimations.push_back("Obstacle" + std::to_string(index));
    }
    engine::SpriteRenderer& Part(engine::SceneObject& parent, const std::string& name) {
        return scene->CreateObject(name, &parent).AddComponent<engine::SpriteRenderer>();
    }

    BikeScreenManager& Start() { return StartScreen<BikeScreenManager>(*screenObject, 8); }
    // The press is set a millisecond ahead of the clock, so the one frame run here takes it in.
    // The key stays down until Let, and later frames go on pedalling.
    void Hold() {
        runner.script().KeyDown(runner.now() + 0.001, engine::Key::Space);
        runner.RunFrame();
    }
    void Let() {
        runner.script().KeyUp(runner.now() + 0.001, engine::Key::Space);
        runner.RunFrame();
    }
    // Pedals until the speed is within one frame's gain below `target`, then
    // rides on at that speed.
    void CruiseAt(float target) {
        // The key stays down on return, because letting go would brake. The rate must be above 0
        // on entry or the loop cannot end; after one cruise it is 0, so restore it before the
        // next. At a rate of 1 and a target of 5.9 the bike settles between about 5.88 and 5.9.
        Hold();
        while (bike->currentSpeed() + bike->mAccelerationRate * kFrame <= target)
            runner.RunFrame();
        bike->mAccelerationRate = 0;
    }
    // Returns at the distance or when the game time is used up, without saying which. A crashed
    // bike does not get there, so callers check afterwards where it is.
    void RunUntilDistance(float distance, double maxSeconds = 200) {
        double start = now();
        while (bike->distance() < distance && now() - start < maxSeconds)
            runner.RunFrame();
    }

    engine::SceneObject* screenObject = nullptr;
    engine::SceneObject* city = nullptr;
    engine::AnimationController* animator = nullptr;
    BikeScreenManager* bike = nullptr;
};

TEST_F(BikeTest, WithoutAPressTheBikeStands) {
    Start();
    runner.RunGameSeconds(3);
    EXPECT_TRUE(capture.Contains("From None to Cycling"));
    EXPECT_EQ(bike->distance(), 0);
    EXPECT_EQ(bike->currentSpeed(), 0);
    EXPECT_TRUE(bike->isBraking());
    EXPECT_TRUE(bike->mUISpeedUpImage->activeSelf());
    EXPECT_EQ(ClipOn(audio().soundsAudioSource2), AudioManager::Sound_bikeScreen_amb);
    EXPECT_TRUE(audio().soundsAudioSource2->loop());
    EXPECT_EQ(bike->mWarningSign->sprite(), bike->mWarningSigns[0]);
    // The cat waits at the first quarter of the ride: 125 of 500 units is 125 * 715 / 500 = 178.75
    // in the city.
    EXPECT_FLOAT_EQ(bike->mCat->localPosition().x, 178.75f);
}

TEST_F(BikeTest, HoldingPedalsUpToTopSpeedTurningWheelsAndScrollingTheCity) {
    Start();
    Hold();
    runner.RunGameSeconds(4);
    EXPECT_NEAR(bike->currentSpeed(), 4, 2 * kFrame);
    EXPECT_EQ(ClipOn(audio().soundsAudioSource3), AudioManager::Sound_bikeScreen_pedaling);
    EXPECT_FALSE(animator->GetBool("fast"));
    EXPECT_EQ(bike->mMotionBlur->color().a, 0);
    runner.RunGameSeconds(7);
    EXPECT_FLOAT_EQ(bike->currentSpeed(), 10);
    EXPECT_TRUE(animator->GetBool("fast"));
    EXPECT_FLOAT_EQ(bike->mMotionBlur->color().a, 0.5f);
    float d = bike->distance();
    EXPECT_NEAR(city->localPosition().x, -d * 715 / 500, 1e-3);
    EXPECT_NEAR(bike->mClouds->localPosition().x, -d * 25 / 500, 1e-4);
    EXPECT_NEAR(bike->mBikeIcon->localPosition().x, d * 3.6f / 500, 1e-4);
    // The wheels have turned 20 degrees per unit of distance, backwards.
    float turned = 20 * d;
    // Brings the backward turn into the range from 0 up to 360. At a distance of 60 the wheel has
    // turned 1200 degrees, 120 past whole turns, and should read 240; the outer fmod makes a
    // result of 360 into 0.
    float expected = std::fmod(360 - std::fmod(turned, 360.0f), 360.0f);
    EXPECT_NEAR(bike->mFrontWheel->localEulerAngles().z, expected, 0.5f);
}

struct Release {
    float speed;
    bool loud;
};
class BikeRelease : public BikeTest, public ::testing::WithParamInterface<Release> {};

TEST_P(BikeRelease, ReleasingAboveThreeQuartersBrakesLoudlyAndEveryBrakeStopsInASecond) {
    Start();
    Hold();
    while (bike->currentSpeed() < GetParam().speed)
        runner.RunFrame();
    Let();
    EXPECT_TRUE(bike->isBraking());
    EXPECT_EQ(animator->IsTriggerSet("brake"), GetParam().loud);
    if (GetParam().loud) {
        EXPECT_EQ(ClipOn(audio().soundsAudioSource3), AudioManager::Sound_bikeScreen_brake);
        EXPECT_FALSE(animator->GetBool("fast")) << "the brake resets it";
    } else {
        EXPECT_FALSE(Playing(audio().soundsAudioSource3)) << "the pedalling stops, silently";
    }
    // The two waits close in on one second: still rolling after 0.9, standing after 1.05. The same
    // window holds for releases at 3 and at 10, so the braking has to be stronger the faster the
    // bike was.
    runner.RunGameSeconds(0.9);
    EXPECT_GT(bike->currentSpeed(), 0);
    runner.RunGameSeconds(0.15);
    EXPECT_EQ(bike->currentSpeed(), 0);
    float stood = bike->distance();
    runner.RunGameSeconds(1);
    EXPECT_EQ(bike->distance(), stood);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BikeRelease,
                         ::testing::Values(Release{3, false}, Release{7.4f, false},
                                           Release{7.6f, true}, Release{10, true}));

struct Pass {
    float speed;
    bool hits;
};
class BikePass : public BikeTest, public ::testing::WithParamInterface<Pass> {};

TEST_P(BikePass, TooFastAtAnObstacleCrashesAndTheRideStartsAgain) {
    Start();
    CruiseAt(GetParam().speed);
    // Reaching speed v at a gain of 1 per second takes about v * v / 2 units: 18 for a speed of 6,
    // but nearly 50 for 10. In the fastest case this returns at once, just before the warning that
    // starts 50 units ahead of the obstacle.
    RunUntilDistance(40);
    EXPECT_FALSE(animator->GetBool("warning"));
    RunUntilDistance(51);
    EXPECT_TRUE(animator->GetBool("warning"));
    EXPECT_EQ(animator->currentStateName(0), "Obstacle0");
    RunUntilDistance(108, 60);
    EXPECT_EQ(animator->IsTriggerSet("bypass"), GetParam().hits);
    EXPECT_EQ(runner.backend().rumbles().size(), GetParam().hits ? 1u : 0u)
        << "a pad shakes with the crash, and only then";
    if (!GetParam().hits) {
        EXPECT_EQ(bike->nextObstacle(), 1);
        EXPECT_FALSE(animator->GetBool("warning"));
        return;
    }
    EXPECT_LT(bike->distance(), 100) << "stopped before it";
    EXPECT_EQ(bike->currentSpeed(), 0);
    EXPECT_EQ(ClipOn(audio().soundsAudioSource3), AudioManager::Sound_bikeScreen_end);
    // Presses while the crash plays change nothing, though the bike stands.
    EXPECT_TRUE(bike->isTumbling());
    const float stoppedAt = bike->distance();
    // Cruising left the rate at 0, and with that a press could not move the bike anyway. Only with
    // a working rate do the checks show that the tumble blocks it.
    bike->mAccelerationRate = 1;
    Let();
    Hold();
    runner.RunGameSeconds(0.8);
    EXPECT_EQ(bike->currentSpeed(), 0);
    EXPECT_EQ(bike->distance(), stoppedAt) << "no rolling while she tumbles";
    Let();
    bike->ObstacleByPassed();  // the crash has played
    EXPECT_EQ(bike->distance(), 0);
    EXPECT_EQ(bike->nextObstacle(), 0);
    EXPECT_TRUE(animator->IsTriggerSet("reset"));
    EXPECT_FALSE(animator->GetBool("warning")) << "the retry's first obstacle warns again";
    EXPECT_FALSE(animator->GetBool("fast")) << "she sits up at the standstill";
    EXPECT_FALSE(bike->isTumbling());
    runner.RunGameSeconds(1);
    EXPECT_EQ(bike->distance(), 0) << "the new ride starts standing";
}

// A crash at a later obstacle, then a careful retry: the first obstacle of
// the new ride is warned of again, with its alert and its animation.
TEST_F(BikeTest, ARetryAfterACrashAtTheSecondObstacleWarnsOfTheFirstAgain) {
    Start();
    CruiseAt(5.9f);
    RunUntilDistance(140);
    ASSERT_EQ(bike->nextObstacle(), 1);
    // From 5.9, gaining 5 per second, the bike reaches its top speed within about 0.8 seconds and
    // 6.5 units, well before the obstacle at 160.
    bike->mAccelerationRate = 5;  // too fast into the second
    RunUntilDistance(158, 30);
    ASSERT_TRUE(animator->IsTriggerSet("bypass")) << "crashed at the second";
    ASSERT_TRUE(animator->GetBool("warning"));
    ASSERT_TRUE(animator->GetBool("fast"));
    Let();
    bike->ObstacleByPassed();
    animator->Play("Idle");  // the crash's obstacle scene is over
    bike->mAccelerationRate = 1;
    CruiseAt(5.9f);
    RunUntilDistance(51);
    EXPECT_TRUE(animator->GetBool("warning"));
    EXPECT_EQ(animator->currentStateName(0), "Obstacle0") << "grandma crosses again";
}

// The limit is 60 % of the top speed, here 6. Cruising ends at or just under its target, so 6
// still passes, while 6.3 settles above 6.28 and crashes.
INSTANTIATE_TEST_SUITE_P(Speeds, BikePass,
                         ::testing::Values(Pass{6, false}, Pass{6.3f, true}, Pass{10, true}));

TEST_F(BikeTest, ABrakingRiderPassesSafely) {
    Start();
    CruiseAt(10);
    RunUntilDistance(92);
    Let();  // it rolls on into the danger zone while braking
    // Slowing from 10 to 0 within a second rolls about 5 units, so the bike comes to rest near 97,
    // short of the obstacle.
    runner.RunGameSeconds(1.2);
    EXPECT_GE(bike->distance(), 95);
    bike->mAccelerationRate = 1;
    Hold();  // and goes on slowly from a standstill
    // From a standstill near 97, gaining 1 per second, the bike does only about 4.2 by 106, below
    // the limit of 6.
    RunUntilDistance(106, 20);
    EXPECT_FALSE(animator->IsTriggerSet("bypass"));
    EXPECT_EQ(bike->nextObstacle(), 1);
}

TEST_F(BikeTest, EachObstacleIsWarnedOfOnceWithAnAlertAndItsPicture) {
    Start();
    CruiseAt(5.9f);
    int warnings = 0;
    bool warned = false;
    // Obstacles lie 60 units apart and a warning starts 50 ahead, so the flag has time to drop in
    // between and a rise marks a new warning. The time limit ends the loop if the ride stalls.
    while (bike->distance() < 290 && now() < 200) {
        runner.RunFrame();
        bool warning = animator->GetBool("warning");
        if (warning && !warned) {
            EXPECT_GT(audio().soundsAudioSource->voiceCount(), 0) << "an alert sounds";
            EXPECT_EQ(bike->mWarningSign->sprite(), bike->mWarningSigns[warnings]);
            EXPECT_EQ(animator->currentStateName(0), "Obstacle" + std::to_string(warnings));
            ++warnings;
        }
        warned = warning;
    }
    EXPECT_EQ(warnings, 4);
    EXPECT_EQ(bike->nextObstacle(), 4);
}

TEST_F(BikeTest, ObstaclePassedEndsTheWarningEarly) {
    Start();
    CruiseAt(10);
    RunUntilDistance(55);
    ASSERT_TRUE(animator->GetBool("warning"));
    bike->ObstaclePassed();  // the scene saw it go
    EXPECT_FALSE(animator->GetBool("warning"));
    EXPECT_EQ(bike->nextObstacle(), 1);
    bike->ObstaclePassed();  // no warning now: nothing
    EXPECT_EQ(bike->nextObstacle(), 1);
    // This ends past the first obstacle but before 110, where the second one's warning would
    // begin.
    RunUntilDistance(106, 20);
    EXPECT_FALSE(animator->IsTriggerSet("bypass")) << "the first obstacle has gone";
}

TEST_F(BikeTest, TheCatIsStartledThriceAtMostAndNeverAfterThreeQuarters) {
    // With this total the quarters lie at 250, 500 and 750. At a speed of 29, under the crash
    // limit of 30, the ride to 845 takes about 44 seconds, within the 120 allowed.
    bike->mTotalDistance = 1000;  // so the ride goes on past three quarters
    bike->mMaxSpeed = 50;
    Start();
    std::vector<float> startledAt;
    bool startled = false;
    Hold();
    while (bike->distance() < 845 && now() < 120) {
        if (bike->currentSpeed() + kFrame > 29) bike->mAccelerationRate = 0;  // under 60 %
        runner.RunFrame();
        // This local hides the fixture's now() in the rest of the loop body; the loop condition
        // lies outside its scope and still calls the function.
        bool now = animator->GetBool("catStartled");
        if (now && !startled) startledAt.push_back(bike->distance());
        startled = now;
    }
    ASSERT_GE(bike->distance(), 845);
    ASSERT_EQ(startledAt.size(), 3u);
    // The cat waits at 250, 500 and 750 and jumps 8 units before the bike.
    EXPECT_NEAR(startledAt[0], 242, 0.6);
    // One frame at a speed of 29 covers about 0.48 units, so 0.6 allows for a jump seen a frame
    // late.
    EXPECT_NEAR(startledAt[1], 492, 0.6);
    EXPECT_NEAR(startledAt[2], 742, 0.6);
    EXPECT_FALSE(startled);
    EXPECT_FLOAT_EQ(bike->mCat->localPosition().x, 536.25f) << "it stays where it was";
    EXPECT_FLOAT_EQ(bike->mCat->localPosition().y, 2);
}

TEST_F(BikeTest, TheFinalSequenceIgnoresKeysSpeedsUpCrashesAndFinishes) {
    Start();
    CruiseAt(5.9f);
    RunUntilDistance(300);  // past every obstacle
    bike->mAccelerationRate = 1;
    RunUntilDistance(349.9f);
    while (bike->state() != States::Crashing)
        runner.RunFrame();
    EXPECT_TRUE(capture.Contains("From Cycling to Crashing"));
    EXPECT_FALSE(bike->mUISpeedUpImage->activeSelf());
    EXPECT_FALSE(bike->mSpeedUpIcon->activeSelf());
    Let();
    Hold();
    Let();
    EXPECT_FALSE(bike->isBraking()) << "keys do nothing now";
    runner.RunGameSeconds(0.2);
    EXPECT_FLOAT_EQ(bike->currentSpeed(), 10) << "50 units per second squared";
    EXPECT_GT(capture.Count("running"), 10);
    RunUntilDistance(460, 30);
    runner.RunFrames(2);
    EXPECT_TRUE(animator->IsTriggerSet("crash"));
    int running = capture.Count("running");
    double crashAt = now();
    while (bike->currentSpeed() > 0 && now() - crashAt < 2)
        runner.RunFrame();
    // Losing 30 per second from 10 takes a third of a second. The tolerance is three frames, so
    // the clock has to be read soon after the trigger.
    EXPECT_NEAR(now() - crashAt, 10.0 / 30, 0.05) << "30 units per second squared";
    double stood = now();
    EXPECT_EQ(capture.Count("running"), running);
    runner.RunGameSeconds(1.9);
    EXPECT_TRUE(recorder.finishes.empty());
    runner.RunGameSeconds(0.2);
    ASSERT_EQ(recorder.finishes.size(), 1u);
    EXPECT_NEAR(recorder.at - stood, 2, 0.05);
    EXPECT_TRUE(recorder.finishes[0].save);
    EXPECT_EQ(recorder.finishes[0].next, -1);
    EXPECT_FALSE(recorder.finishes[0].keepMusic);
}

// A right pedal angle and the leg pictures it should give. Eight pictures share a turn, 45 degrees
// each, counting up as the angle falls: 315 is 45 short of a full turn, so picture 1. The left leg
// is four pictures on, wrapping after 7.
struct LegFrame {
    float pedalAngle;
    int right;
    int left;
};
class BikeLegs : public BikeTest, public ::testing::WithParamInterface<LegFrame> {};

TEST_P(BikeLegs, TheLegsFollowTheRightPedalHalfARevolutionApart) {
    Start();
    bike->mRightPedalPivot->SetLocalEulerAngles({0, 0, GetParam().pedalAngle});
    Hold();  // one frame of pedalling turns the pedals by a hair
    EXPECT_EQ(bike->mRightLeg->sprite(), bike->mLegAnimation[GetParam().right]);
    EXPECT_EQ(bike->mLeftLeg->sprite(), bike->mLegAnimation[GetParam().left]);
}

// The hair of pedalling lowers the angle, which settles the edge cases: 0 becomes just under 360
// and keeps picture 0, and 315 tips into picture 1. From 1 degree, 359 of the turn are done, and
// 359 / 45 rounds down to 7.
INSTANTIATE_TEST_SUITE_P(Angles, BikeLegs,
                         ::testing::Values(LegFrame{0, 0, 4}, LegFrame{350, 0, 4},
                                           LegFrame{315, 1, 5}, LegFrame{180, 4, 0},
                                           LegFrame{1, 7, 3}));

}  // namespace
}  // namespace game::testing
