#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "audio/audio_manager.h"
#include "content/chapter1/bedroom/bedroom_cues.h"
#include "engine/animation/animation_controller.h"
#include "engine/audio/audio_channel.h"
#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game_run.h"
#include "screens/bedroom/screen1_manager.h"
#include "screens/dream/dream_screen_manager.h"

namespace content::testing {
namespace {

using Bedroom = game::Screen1Manager::SCREEN_STATES;

constexpr std::uint32_t kCleanRunSeed = 2;
constexpr std::uint32_t kLateFailureSeed = 6;

// The real first half of Chapter 1, played from the main menu through the
// public input path: taps on the elements a player sees, Escape and Space.
class BedroomDreamRun : public GameRun {
  protected:
    void EnterBedroom() {
        Start();
        runner.RunGameSeconds(5.6);
        Tap("PlayButton");
        ASSERT_TRUE(RunUntil("Starting screen: 1"));
        bedroom = world.FindFirst<game::Screen1Manager>();
        ASSERT_NE(bedroom, nullptr);
    }
    void Tap(const std::string& element) {
        runner.script().TapElement(runner.now() + 0.01, element);
        runner.RunFrames(2);
    }
    void Press(engine::Key key) {
        runner.script().KeyTap(runner.now() + 0.01, key);
        runner.RunFrames(2);
    }
    // Runs frames until `done` holds, at most `seconds` of game time.
    template <class Done>
    bool RunWhileNot(Done done, double seconds) {
        const double end = world.time().time + seconds;
        while (!done()) {
            if (world.time().time > end) return false;
            runner.RunFrame();
        }
        return true;
    }
    // Swipes through the rest of the eight cards, a beat apart, as the
    // buttons allow.
    void SwipeThroughTheApp(int from = 0) {
        for (int swipe = from; swipe < 8; ++swipe) {
            ASSERT_TRUE(
                RunWhileNot([&] { return bedroom->state() == Bedroom::WaitingForAppSlide; }, 5))
                << "swipe " << swipe;
            runner.RunGameSeconds(0.3);
            Tap(swipe % 2 ? "UIDeclineButton" : "UIApproveButton");
            ASSERT_TRUE(RunWhileNot([&] { return bedroom->tinderPicIndex() == swipe + 1; }, 2));
        }
    }
    float VevoHeight() { return world.Find("FlyingVevo")->position().y; }
    // Flies as a player who has found the gap: between the two lanes, where
    // nothing that drifts in touches her, with short burns of the rocket.
    void DodgeFor(double seconds, const std::function<bool()>& until) {
        double nextBurn = 0;
        float last = VevoHeight();
        const double end = world.time().time + seconds;
        while (world.time().time < end && !until()) {
            runner.RunFrame();
            if (!world.Find("FlyingVevo")) return;
            const float height = VevoHeight();
            const double speed = (height - last) * 60;
            const double wanted = std::clamp(-height * 1.5, -1.5, 1.5);
            if (speed < wanted && world.time().time >= nextBurn) {
                runner.script().KeyTap(runner.now() + 0.001, engine::Key::Space);
                nextBurn = world.time().time + 0.2;
            }
            last = height;
        }
    }
    bool Shown(const std::string& line) const { return capture.Contains(line); }

    ~BedroomDreamRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    game::Screen1Manager* bedroom = nullptr;
};

TEST_F(BedroomDreamRun, FromTheMenuThroughTheAppTheDreamAndAFailureToScreenThree) {
    engine::Random::SetFixedSeed(kCleanRunSeed);
    EnterBedroom();
    const double start = world.time().time;

    // A pause in the opening holds the screen's time.
    runner.RunGameSeconds(1);
    Press(engine::Key::Escape);
    runner.RunSeconds(5);
    EXPECT_EQ(bedroom->state(), Bedroom::OpeningAnimation);
    Press(engine::Key::Escape);
    ASSERT_TRUE(RunUntil("From OpeningAnimation to WaitingToUseApp"));
    EXPECT_NEAR(world.time().time - start, 4, 0.1) << "paused time does not count";

    Tap("UISmallPhone");
    ASSERT_TRUE(RunUntil("From WaitingToUseApp to WaitingForAppSlide", 2));
    SwipeThroughTheApp();
    EXPECT_EQ(capture.Count("waiting"), 1);
    EXPECT_EQ(bedroom->state(), Bedroom::FallingAsleep);
    EXPECT_FALSE(world.input().LocateElement("UIApproveButton"));
    ASSERT_TRUE(RunUntil("Starting screen: 2", 10));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 2);
    runner.RunGameSeconds(1);
    EXPECT_TRUE(game::AudioManager::Instance()->soundsAudioSource->isPlaying())
        << "the bedroom's transition sound goes on into the dream";

    // She sinks to the floor untouched; the failure reaction restarts the run.
    auto* dream = world.FindFirst<game::DreamScreenManager>();
    ASSERT_NE(dream, nullptr);
    ASSERT_TRUE(RunWhileNot([&] { return dream->strikingOut; }, 10));
    ASSERT_TRUE(RunWhileNot([&] { return !dream->strikingOut; }, 3)) << "the restart";
    const double restart = world.time().time;
    EXPECT_NEAR(VevoHeight(), 1.0f, 0.1f);

    DodgeFor(40, [&] { return Shown("From MoonWalking to KissingScene"); });
    ASSERT_TRUE(Shown("From MoonWalking to KissingScene"));
    EXPECT_FALSE(dream->strikingOut) << "the flight met nothing bad";
    EXPECT_NEAR(world.time().time - restart, 32, 0.2) << "the flight starts over with a run";
    EXPECT_FALSE(game::AudioManager::Instance()->IsBackgroundMusicPlaying());

    ASSERT_TRUE(RunUntil("Starting screen: 3", 8));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 3);
    EXPECT_TRUE(game::AudioManager::Instance()->soundsAudioSource->isPlaying())
        << "the dream's end sound goes on into screen 3";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// The big phone counts the cards still to swipe, down to the last.
// Before the small phone is tapped the app waits below the view: on a tall
// phone held upright too, where the canvas reaches far below the middle.
TEST_F(BedroomDreamRun, TheAppWaitsOutOfViewOnUprightWindows) {
    for (engine::Vec2 display : {engine::Vec2{720, 1280}, engine::Vec2{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(display.x) + "x" + std::to_string(display.y));
        if (!bedroom) EnterBedroom();
        // (The headless frames are 1920 x 1080: these two are stepped by hand.)
        world.input().SetDisplaySize(display);
        for (int frame = 0; frame < 2; ++frame)
            world.Step(1.0 / 60);
        engine::SceneObject* phone = world.Find("BigPhone");
        ASSERT_NE(phone, nullptr);
        auto* rect = phone->GetComponent<engine::UIRect>();
        const float canvasBottom = -engine::RectSizeOf(*phone->parent()).y / 2;
        EXPECT_LT(rect->anchoredPosition().y + rect->sizeDelta().y / 2, canvasBottom);
    }
}

// A player who reaches for the keys once the app is open finds the ring on
// its buttons, not on the small phone in her hand, which no longer takes a press.
TEST_F(BedroomDreamRun, OnceTheAppIsOpenTheFirstKeyRingsTheApproveButton) {
    EnterBedroom();
    ASSERT_TRUE(RunUntil("From OpeningAnimation to WaitingToUseApp"));
    Tap("UISmallPhone");
    ASSERT_TRUE(RunUntil("From WaitingToUseApp to WaitingForAppSlide", 2));
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Left);
    runner.RunSeconds(0.2);
    EXPECT_EQ(world.system<engine::FocusSystem>().focusedName(), "UIApproveButton");
    EXPECT_FALSE(world.input().LocateElement("UISmallPhone")) << "it takes no press now";
}

TEST_F(BedroomDreamRun, ThePhoneShowsHowManyCardsAreLeft) {
    EnterBedroom();
    ASSERT_TRUE(RunUntil("From OpeningAnimation to WaitingToUseApp"));
    engine::SceneObject* left = world.Find("BigPhone")->FindChild("CardsLeft");
    ASSERT_NE(left, nullptr);
    auto count = [&] {
        return left->FindChild("Count")->GetComponent<engine::TextLabel>()->text();
    };
    EXPECT_FALSE(left->activeInHierarchy()) << "no count before the app is open";
    Tap("UISmallPhone");
    ASSERT_TRUE(RunUntil("From WaitingToUseApp to WaitingForAppSlide", 2));
    EXPECT_TRUE(left->activeInHierarchy());
    EXPECT_EQ(count(), "8 left");
    for (int swipe = 0; swipe < 7; ++swipe) {
        ASSERT_TRUE(
            RunWhileNot([&] { return bedroom->state() == Bedroom::WaitingForAppSlide; }, 5));
        runner.RunGameSeconds(0.3);
        Tap("UIApproveButton");
        ASSERT_TRUE(RunWhileNot([&] { return bedroom->tinderPicIndex() == swipe + 1; }, 2));
        runner.RunFrame();
        EXPECT_EQ(count(), std::to_string(7 - swipe) + " left");
    }
    SwipeThroughTheApp(7);
    runner.RunFrame();
    EXPECT_FALSE(left->activeInHierarchy()) << "she falls asleep: the count goes";
}

// The buttons say when they take a press: dimmed while a card flies and while
// she glares at her ex, lit the moment a press counts again; after the last
// card the phone says that the app is done.
TEST_F(BedroomDreamRun, TheButtonsShowWhenTheyTakeAPressAndTheLastCardEndsTheApp) {
    EnterBedroom();
    ASSERT_TRUE(RunUntil("From OpeningAnimation to WaitingToUseApp"));
    Tap("UISmallPhone");
    ASSERT_TRUE(RunUntil("From WaitingToUseApp to WaitingForAppSlide", 2));
    auto alpha = [&](const char* button) {
        return world.Find(button)
            ->FindChild("Front")
            ->FindChild("Picture")
            ->GetComponent<engine::UIImage>()
            ->color()
            .a;
    };
    engine::SceneObject* done = world.Find("BigPhone")->FindChild("AppDone");
    ASSERT_NE(done, nullptr);
    runner.RunGameSeconds(0.3);
    for (int swipe = 0; swipe < 8; ++swipe) {
        SCOPED_TRACE(swipe);
        ASSERT_TRUE(
            RunWhileNot([&] { return bedroom->state() == Bedroom::WaitingForAppSlide; }, 5));
        runner.RunGameSeconds(0.2);
        EXPECT_FLOAT_EQ(alpha("UIApproveButton"), 1) << "lit: a press counts";
        EXPECT_FLOAT_EQ(alpha("UIDeclineButton"), 1);
        EXPECT_FALSE(done->activeInHierarchy());
        Tap("UIApproveButton");
        // Frames until the press has gone through and the buttons have dimmed.
        runner.RunGameSeconds(0.15);
        ASSERT_EQ(bedroom->state(), Bedroom::SlidingApp);
        EXPECT_LT(alpha("UIApproveButton"), 0.5f) << "dimmed while the card flies";
        EXPECT_LT(alpha("UIDeclineButton"), 0.5f);
        if (swipe == 3) {
            ASSERT_TRUE(RunWhileNot([&] { return bedroom->state() == Bedroom::ExDelay; }, 2));
            runner.RunGameSeconds(1);
            EXPECT_LT(alpha("UIApproveButton"), 0.5f) << "dimmed while she glares";
        }
    }
    ASSERT_TRUE(RunWhileNot([&] { return bedroom->state() == Bedroom::FallingAsleep; }, 2));
    runner.RunFrame();
    ASSERT_TRUE(done->activeInHierarchy()) << "the card left on the phone is the end";
    EXPECT_EQ(done->FindChild("Line")->GetComponent<engine::TextLabel>()->text(),
              bedroom::kDoneLine);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(BedroomDreamRun, TheAnimationEventsComeOnceEachAtTheirMoments) {
    EnterBedroom();
    ASSERT_TRUE(RunUntil("From OpeningAnimation to WaitingToUseApp"));
    Tap("UISmallPhone");
    const double pressed = world.time().time;
    ASSERT_TRUE(RunUntil("From WaitingToUseApp to WaitingForAppSlide", 2));
    EXPECT_NEAR(world.time().time - pressed, 0.9, 0.05) << "the phone's entry";
    Tap("UIApproveButton");
    const double swiped = world.time().time;
    ASSERT_TRUE(RunWhileNot([&] { return bedroom->tinderPicIndex() == 1; }, 2));
    EXPECT_NEAR(world.time().time - swiped, 0.3, 0.05) << "a card's flight, short";
    SwipeThroughTheApp(1);
    const double asleep = world.time().time;
    ASSERT_TRUE(RunUntil("Starting screen: 2", 10));
    EXPECT_NEAR(world.time().time - asleep, 5.4 + 2.5, 0.1);
    EXPECT_EQ(capture.Count("From SlidingApp to FallingAsleep"), 1);
    EXPECT_EQ(capture.Count("Starting screen: 2"), 1);
}

// Straight into the dream as a returning player, with a fixed seed.
class DreamRun : public BedroomDreamRun {
  protected:
    void EnterDream(std::uint32_t seed) {
        engine::Random::SetFixedSeed(seed);
        ASSERT_NO_FATAL_FAILURE(ContinueTo(2));
        dream = world.FindFirst<game::DreamScreenManager>();
        ASSERT_NE(dream, nullptr);
        ASSERT_TRUE(RunWhileNot(
            [&] { return dream->state() == game::DreamScreenManager::SCREEN_STATES::MoonWalking; },
            2));
    }
    bool Failing() {
        return dream->sceneObject().GetComponent<engine::AnimationController>()->GetBool("Bad");
    }
    game::DreamScreenManager* dream = nullptr;
};

// Held under the ceiling by mashing the burner, she still meets what comes in
// the upper lane: the flight is not won without a single touch.
TEST_F(DreamRun, MashingTheBurnerUnderTheCeilingMeetsTheUpperLane) {
    EnterDream(3);
    double nextBurn = 0, failedAt = -1;
    float heightAtFailure = 0;
    while (!Shown("From MoonWalking to KissingScene") && !Shown("The flight starts again") &&
           runner.now() < 80) {
        if (world.time().time >= nextBurn) {
            runner.script().KeyTap(runner.now() + 0.001, engine::Key::Space);
            nextBurn = world.time().time + 0.15;
        }
        runner.RunFrame();
        if (failedAt < 0 && Failing()) {
            failedAt = world.time().time;
            heightAtFailure = VevoHeight();
        }
    }
    EXPECT_TRUE(Shown("The flight starts again")) << "a touch ended the run";
    EXPECT_FALSE(Shown("From MoonWalking to KissingScene"));
    EXPECT_GT(heightAtFailure, 3.0f) << "up by the ceiling, in the upper lane";
    EXPECT_FALSE(dream->strikingOut) << "not the floor";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

// She sinks to the floor just before the flight would end: the failure is
// retried from a new run of the last leg, not played out under the kiss.
TEST_F(DreamRun, AFailureInTheLastMomentsOfTheFlightIsRetried) {
    EnterDream(kLateFailureSeed);
    // A first failure on the floor gives a run whose start is known.
    ASSERT_TRUE(RunWhileNot([&] { return Shown("The flight starts again"); }, 20));
    const double run = world.time().time;
    capture.Clear();
    // Floating clear until a fall from where she is would reach the floor
    // 0.8 s before the flight's end, then no more burns.
    float last = VevoHeight();
    auto fallSeconds = [&] {
        double y = VevoHeight(), v = (VevoHeight() - last) * 60, t = 0;
        last = VevoHeight();
        for (; y > dream->minHeight && t < 10; t += 1.0 / 60) {  // gravity up to its top speed
            if (std::abs(v) < dream->maxSpeed) v += dream->moonGravity / 60;
            y += v / 60;
        }
        return t;
    };
    DodgeFor(40, [&] {
        return run + 32 - world.time().time - fallSeconds() <= 0.8 ||
               Shown("The flight starts again");
    });
    ASSERT_FALSE(Shown("The flight starts again")) << "a clean flight up to the drop";
    ASSERT_TRUE(RunWhileNot([&] { return dream->strikingOut; }, 6));
    const double struck = world.time().time - run;
    ASSERT_GT(struck, 32 - 1.4) << "the floor comes in the flight's last moments";
    ASSERT_LT(struck, 32.0);
    ASSERT_TRUE(RunWhileNot([&] { return Shown("The flight starts again"); }, 4));
    EXPECT_TRUE(Shown("The flight ended during a failure: the run starts again"));
    EXPECT_FALSE(Shown("From MoonWalking to KissingScene")) << "no kiss after a failure";
    EXPECT_EQ(dream->state(), game::DreamScreenManager::SCREEN_STATES::MoonWalking);
    EXPECT_NEAR(VevoHeight(), 1.0f, 0.1f) << "a new run";
    EXPECT_TRUE(world.input().LocateElement("UIFlyUp")) << "the burner still answers";
    const double retry = world.time().time;
    DodgeFor(20, [&] { return Shown("From MoonWalking to KissingScene"); });
    EXPECT_NEAR(world.time().time - retry, 32.0 / 3, 0.2) << "only the last leg again";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
