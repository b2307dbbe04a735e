#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "game_run.h"
#include "screens/bike/bike_screen_manager.h"
#include "screens/shower/screen6_manager.h"

namespace content::testing {
namespace {

// The real shower and bicycle ride, played as a person would: taps and holds
// on what the screens show, read from the thermometer, the warning sign and
// the bike's place on the screen.
class ShowerAndBikeRun : public GameRun {
  protected:
    ShowerAndBikeRun() { engine::Random::SetFixedSeed(11); }
    // The seed is static and would outlast the fixture, so it is given back for the tests that
    // follow.
    ~ShowerAndBikeRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    void ContinueAt(int screen) {
        SaveProgress(screen);
        Start();
        // The menu fades in within 1 s; the tap waits until the button can catch it.
        runner.RunGameSeconds(1.1);
        runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
        ASSERT_TRUE(RunUntil("Starting screen: " + std::to_string(screen)));
    }
    double now() const { return world.time().time; }
    bool Shows(const std::string& name) { return world.Find(name) != nullptr; }
    // An element that cannot be located gives -1, -1, so callers check for a negative x before
    // using the point.
    engine::Vec2 Where(const std::string& element) {
        auto at = world.input().LocateElement(element);
        return at ? *at : engine::Vec2{-1, -1};
    }
    // Pauses with Escape for a second of real time and checks the game held.
    void PauseAMoment() {
        runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
        // Gives the key time to act before the clock is read; the 0.2 s at the end does the same
        // for resuming.
        runner.RunSeconds(0.2);
        double held = world.time().time;
        runner.RunSeconds(1.0);
        EXPECT_DOUBLE_EQ(world.time().time, held) << "the screen's time stands still";
        runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
        runner.RunSeconds(0.2);
    }
};

TEST_F(ShowerAndBikeRun, TheShowerIsBalancedByEyeAndLeadsToTheRide) {
    ContinueAt(7);
    engine::SceneObject* liquid = world.Find("ThermometerLiquid");
    ASSERT_NE(liquid, nullptr);
    const float middle = liquid->position().y;  // the screen opens at 50
    float last = middle;
    // Starting lastTap at -10 lets the first tap through without the 1.5 s gap.
    double still = now(), lastTap = -10;
    int taps = 0;
    bool paused = false;
    while (Shows("UIWarmButton") && now() < 120) {
        runner.RunFrame();
        float y = liquid->position().y;
        // Exact comparison is meant: the smallest move of the liquid restarts the settling time.
        if (y != last) still = now();
        last = y;
        // Acts only on a settled reading. After a tap at 10.0 with the liquid at rest from 10.7,
        // the next tap comes at 11.5 at the earliest, as the 1.5 s gap outlasts the 0.6 s of
        // stillness. A liquid still exactly at the middle gets cold.
        if (now() - still < 0.6 || now() - lastTap < 1.5) continue;
        // Too cold: warm; too hot: cold.
        runner.script().TapElement(runner.now() + 0.001,
                                   y < middle ? "UIWarmButton" : "UIColdButton");
        lastTap = now();
        ++taps;
        if (taps == 3 && !paused) {
            runner.RunFrames(20);
            PauseAMoment();
            paused = true;
        }
    }
    EXPECT_TRUE(capture.Contains("From StartShower to EndShower"));
    EXPECT_GE(taps, 1);
    double ended = now();
    ASSERT_TRUE(RunUntil("Starting screen: 8", 20));
    // Counted from the frame in which the warm button was found gone.
    EXPECT_NEAR(now() - ended, 12.5, 1.0);
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 8);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(capture.Count("Setting temp to: 0") + capture.Count("Setting temp to: 100"), 1)
        << "the first turn hits a limit";
}

// Every tap doubled by the other button while the hand reaches, and a third
// press after it: one turn per first press, and once she relaxes nothing
// turns any more.
TEST_F(ShowerAndBikeRun, DoubledPressesTurnOneFaucetAndNoneAfterTheEnd) {
    ContinueAt(7);
    auto* shower = world.FindFirst<game::Screen6Manager>();
    ASSERT_NE(shower, nullptr);
    engine::SceneObject* liquid = world.Find("ThermometerLiquid");
    ASSERT_NE(liquid, nullptr);
    const float middle = liquid->position().y;
    const engine::Vec2 warmAt = Where("UIWarmButton"), coldAt = Where("UIColdButton");
    auto settings = [&] {
        int n = 0;
        for (const std::string& line : capture.texts())
            n += line.rfind("Setting temp to: ", 0) == 0;
        return n;
    };
    float last = middle;
    double still = now(), lastTap = -10;
    int turns = 0;
    while (shower->state() != game::Screen6Manager::SCREEN_STATES::EndShower && now() < 120) {
        runner.RunFrame();
        float y = liquid->position().y;
        if (y != last) still = now();
        last = y;
        if (now() - still < 0.6 || now() - lastTap < 1.5) continue;
        const bool warm = y < middle;
        const int before = settings();
        runner.script().TapElement(runner.now() + 0.001, warm ? "UIWarmButton" : "UIColdButton");
        runner.script().TapElement(runner.now() + 0.2, warm ? "UIColdButton" : "UIWarmButton");
        runner.script().TapElement(runner.now() + 0.35, warm ? "UIWarmButton" : "UIColdButton");
        runner.RunSeconds(0.05);
        lastTap = now();
        // The change it starts: one, whatever the other presses did.
        while (shower->changing() || shower->turnUnderWay())
            runner.RunFrame();
        EXPECT_EQ(settings(), before + 1) << "turn " << turns;
        ++turns;
    }
    ASSERT_EQ(shower->state(), game::Screen6Manager::SCREEN_STATES::EndShower);
    const float rest = shower->currentTemperature();
    const int turned = settings();
    EXPECT_GE(rest, 40);
    EXPECT_LT(rest, 60);
    // The buttons are gone; a press where they were and a late hand turn nothing.
    runner.script().Tap(runner.now() + 0.05, warmAt);
    runner.script().Tap(runner.now() + 0.2, coldAt);
    ASSERT_TRUE(RunUntil("Starting screen: 8", 20));
    EXPECT_EQ(settings(), turned);
    EXPECT_FLOAT_EQ(shower->currentTemperature(), rest) << "she relaxes in the water she had";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(ShowerAndBikeRun, TheRideCrashesOnceRestartsAndReachesThePostOffice) {
    ContinueAt(8);
    auto* ride = world.FindFirst<game::BikeScreenManager>();
    ASSERT_NE(ride, nullptr);
    engine::SceneObject* sign = world.Find("WarningSign");
    ASSERT_NE(sign, nullptr);
    const engine::Vec2 control = Where("UISpeedUp");
    ASSERT_GE(control.x, 0);

    runner.RunGameSeconds(2);
    EXPECT_EQ(ride->distance(), 0) << "it stands until the control is held";

    bool holding = false;
    // Called every frame, so it queues input only when the wanted state changes; otherwise presses
    // would pile up.
    auto hold = [&](bool down) {
        if (down == holding) return;
        if (down)
            runner.script().Press(runner.now() + 0.001, control);
        else
            runner.script().Release(runner.now() + 0.001, control);
        holding = down;
    };
    bool crashed = false, paused = false;
    double phase = 0;
    // This state change is taken as the end of the whole ride. The first crash is recognised by
    // the distance instead, so the loop carries on through the restart.
    while (!capture.Contains("From Cycling to Crashing") && now() < 400) {
        bool warned = sign->localScale().x > 0.5f;
        if (!crashed) {
            hold(true);  // the first time, straight on into the first obstacle
        } else if (!warned) {
            hold(true);
            // Holds the last moment without a warning, so the push cycle below begins when the
            // sign appears.
            phase = now();
        } else {
            // Careful past it: short pushes, each from a standstill.
            double t = std::fmod(now() - phase, 5.5);
            // Each 5.5 s cycle is 1.2 s released, then 4.3 s held. At 7 s into a warning the
            // remainder is 1.5, so the control is down.
            hold(t >= 1.2);
        }
        float before = ride->distance();
        runner.RunFrame();
        // A restart shows as the distance falling to 0 within one frame; asking for more than 40
        // before it rules out the standing start.
        if (!crashed && before > 40 && ride->distance() == 0) {
            crashed = true;
            hold(false);  // a new press starts the new ride
        }
        if (crashed && !paused && ride->distance() > 100) {
            auto* flash = world.Find("Flash")->GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(flash->color().a, 0) << "the fade after the crash has cleared";
            PauseAMoment();
            paused = true;
        }
    }
    // The ride can end in the middle of a push, and the press must not stay down into the next
    // screen.
    hold(false);
    EXPECT_TRUE(crashed);
    EXPECT_TRUE(capture.Contains("From Cycling to Crashing"));
    EXPECT_EQ(ride->nextObstacle(), 4);
    ASSERT_TRUE(RunUntil("Starting screen: 9", 30));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 9);
    EXPECT_GT(capture.Count("running"), 0);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// Careful past the first obstacle, straight into the second; the retry's
// first obstacle is warned of again, and presses while she tumbles move
// nothing.
TEST_F(ShowerAndBikeRun, ACrashAtTheSecondObstacleRetriesFromACleanStart) {
    ContinueAt(8);
    auto* ride = world.FindFirst<game::BikeScreenManager>();
    ASSERT_NE(ride, nullptr);
    engine::SceneObject* sign = world.Find("WarningSign");
    const engine::Vec2 control = Where("UISpeedUp");
    bool holding = false;
    auto hold = [&](bool down) {
        if (down == holding) return;
        if (down)
            runner.script().Press(runner.now() + 0.001, control);
        else
            runner.script().Release(runner.now() + 0.001, control);
        holding = down;
    };
    double phase = now();
    while (ride->nextObstacle() == 0 && now() < 200) {
        const bool warned = sign->localScale().x > 0.5f;
        if (!warned) phase = now();
        hold(!warned || std::fmod(now() - phase, 5.5) >= 1.2);
        runner.RunFrame();
    }
    ASSERT_EQ(ride->nextObstacle(), 1);
    // Held on, the bike slows only when it crashes.
    float lastSpeed = ride->currentSpeed();
    while (now() < 300) {
        hold(true);
        runner.RunFrame();
        if (ride->currentSpeed() < lastSpeed) break;
        lastSpeed = ride->currentSpeed();
    }
    ASSERT_EQ(ride->nextObstacle(), 1) << "crashed at the second obstacle";
    // Pedalling through the crash: the bike stays where it stopped.
    hold(false);
    runner.RunFrames(2);
    while (ride->currentSpeed() > 0 && now() < 310)
        runner.RunFrame();
    const float stopped = ride->distance();
    hold(true);
    while (ride->distance() > 0 && now() < 320) {
        EXPECT_EQ(ride->distance(), stopped) << "no rolling while she tumbles";
        runner.RunFrame();
    }
    hold(false);
    ASSERT_EQ(ride->distance(), 0);
    EXPECT_EQ(ride->nextObstacle(), 0);
    // The retry, carefully: the first obstacle warns again and is passed.
    bool warnedAgain = false;
    phase = now();
    while (ride->nextObstacle() == 0 && now() < 500) {
        const bool warned = sign->localScale().x > 0.5f;
        warnedAgain = warnedAgain || warned;
        if (!warned) phase = now();
        hold(!warned || std::fmod(now() - phase, 5.5) >= 1.2);
        runner.RunFrame();
    }
    EXPECT_TRUE(warnedAgain) << "the first obstacle of the retry is warned of";
    EXPECT_EQ(ride->nextObstacle(), 1);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// Held straight into the first obstacle: off the saddle her legs are one
// tucked piece that no longer follows the pedals, and on the new ride they
// are back on the pedals.
TEST_F(ShowerAndBikeRun, HerLegsStayTuckedToHerWhileSheTumbles) {
    ContinueAt(8);
    auto* ride = world.FindFirst<game::BikeScreenManager>();
    ASSERT_NE(ride, nullptr);
    engine::SceneObject* left = world.Find("LeftLeg");
    engine::SceneObject* right = world.Find("RightLeg");
    ASSERT_TRUE(left && right);
    // A sibling of the pedalling legs, so it turns with her.
    engine::SceneObject* tucked = left->parent()->FindChild("TumbleLegs");
    ASSERT_NE(tucked, nullptr);
    auto onPedals = [&] {
        return left->activeInHierarchy() && right->activeInHierarchy() &&
               !tucked->activeInHierarchy();
    };
    EXPECT_TRUE(onPedals());
    runner.script().Press(runner.now() + 0.01, Where("UISpeedUp"));
    bool sawTucked = false;
    while (now() < 120) {
        runner.RunFrame();
        if (tucked->activeInHierarchy()) {
            sawTucked = true;
            EXPECT_FALSE(left->activeInHierarchy() || right->activeInHierarchy())
                << "no pedalling leg beside the tucked ones";
        }
        if (sawTucked && ride->distance() == 0) break;  // the new ride
    }
    EXPECT_TRUE(sawTucked);
    runner.script().Release(runner.now() + 0.01, Where("UISpeedUp"));
    runner.RunGameSeconds(1.5);
    EXPECT_TRUE(onPedals());
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
