// The sound of the real game around the pause and the screen changes,
// measured on the mixed output of headless runs with fixed seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "audio/audio_manager.h"
#include "crossroad_drive.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_clock.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/focus_system.h"
#include "game_run.h"
#include "screens/bike/bike_screen_manager.h"
#include "screens/crossroad/frogger_screen_manager.h"
#include "screens/dream/dream_screen_manager.h"

namespace content::testing {
namespace {

// Below what a 16-bit output would render as anything but zero.
constexpr float kSilence = 1.0f / 65536;

class PauseSoundRun : public GameRun {
  protected:
    PauseSoundRun() { engine::Random::SetFixedSeed(5); }
    ~PauseSoundRun() override { engine::Random::SetFixedSeed(std::nullopt); }

    // The loudest sample mixed over the next `seconds` of real time.
    float PeakOver(double seconds) {
        engine::MixerClock& clock = world.system<engine::AudioSystem>().clock();
        clock.ResetPeak();
        runner.RunSeconds(seconds);
        return clock.peak();
    }
    void Key(engine::Key key) {
        runner.script().KeyTap(runner.now() + 0.01, key);
        runner.RunFrames(2);
    }
    void Tap(const std::string& element) {
        runner.script().TapElement(runner.now() + 0.01, element);
        runner.RunFrames(2);
    }
    // The line may have come already, with the screen's start.
    bool Reached(const std::string& line, double seconds = 20) {
        return capture.Contains(line) || RunUntil(line, seconds);
    }
    // Game seconds since the line was written last.
    void RunGameSecondsAfter(double since, double seconds) {
        runner.RunGameSeconds(since + seconds - world.time().time);
    }
};

// Under the overlay: what a player may press on each screen that answers keys
// and holds, and what the screen's state is.
struct UnderOverlayCase {
    const char* name;
    int screen;
    const char* ready;  // the log line after which the screen takes input
    std::function<void(engine::HeadlessRunner&)> press;
    std::function<std::string(engine::World&)> state;
};

void Space(engine::HeadlessRunner& runner) {
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Space);
}

const UnderOverlayCase kUnderOverlay[] = {
    {"dream: Space fires the rocket", 2, "From None to MoonWalking", Space,
     [](engine::World& world) {
         auto* dream = world.FindFirst<game::DreamScreenManager>();
         return std::string(dream->fireCO.running() ? "burning" : "drifting") + " at " +
                std::to_string(world.Find("FlyingVevo")->position().y);
     }},
    {"crossroad: the arrows queue hops", 11, "From Video to Traffic",
     [](engine::HeadlessRunner& runner) {
         double at = runner.now() + 0.01;
         for (engine::Key key :
              {engine::Key::Up, engine::Key::Left, engine::Key::Right, engine::Key::Down})
             runner.script().KeyTap(at += 0.05, key);
     },
     [](engine::World& world) {
         auto* crossroad = world.FindFirst<game::FroggerScreenManager>();
         const engine::Vec3 at = world.Find("Vevo")->position();
         return std::to_string(crossroad->commands.size()) + " hops, at " + std::to_string(at.x) +
                "," + std::to_string(at.y);
     }},
    {"bike: Space and the pedal ride", 8, "From None to Cycling",
     [](engine::HeadlessRunner& runner) {
         const engine::Vec2 pedal = *runner.world().input().LocateElement("UISpeedUp");
         runner.script()
             .KeyDown(runner.now() + 0.01, engine::Key::Space)
             .KeyUp(runner.now() + 0.3, engine::Key::Space)
             .Press(runner.now() + 0.4, pedal)
             .Release(runner.now() + 0.7, pedal);
     },
     [](engine::World& world) {
         auto* ride = world.FindFirst<game::BikeScreenManager>();
         return std::string(ride->isBraking() ? "braking" : "not braking") + " at " +
                std::to_string(ride->currentSpeed());
     }},
};

void PrintTo(const UnderOverlayCase& c, std::ostream* out) {
    *out << c.name;
}

class UnderTheOverlay : public PauseSoundRun,
                        public ::testing::WithParamInterface<UnderOverlayCase> {};

TEST_P(UnderTheOverlay, KeysAndPressesRecordSilenceAndChangeNothing) {
    const UnderOverlayCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ContinueTo(c.screen));
    ASSERT_TRUE(Reached(c.ready));
    runner.RunGameSeconds(1);
    Key(engine::Key::Escape);
    ASSERT_EQ(world.time().timeScale, 0);
    runner.RunSeconds(0.7);  // the music's fade
    // Space and Return press the overlay's focused control (Resume first);
    // on a slider they press nothing, so what is left is whether the screen
    // below hears them.
    Key(engine::Key::Tab);
    Key(engine::Key::Tab);
    ASSERT_EQ(world.system<engine::FocusSystem>().focusedName(), "MusicVolumeSlider");
    const std::string before = c.state(world);

    c.press(runner);
    EXPECT_LT(PeakOver(1.5), kSilence) << c.name;
    EXPECT_EQ(c.state(world), before) << c.name;

    Key(engine::Key::Escape);
    EXPECT_GT(PeakOver(1), 0.01f) << "the screen sounds again";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, UnderTheOverlay, ::testing::ValuesIn(kUnderOverlay),
                         [](const auto& info) { return std::to_string(info.param.screen); });

// The waking screen plays nothing of its own: once the dream's closing tail
// (a transition clip) has run out, nothing of the menu or the dream is heard.
TEST_F(PauseSoundRun, TheWakingScreenIsSilentOnceTheDreamsTailEnds) {
    ASSERT_NO_FATAL_FAILURE(ContinueTo(2));
    ASSERT_TRUE(Reached("From None to MoonWalking"));
    runner.RunGameSeconds(2);
    // The flight's end, as the scene's animation event calls it.
    world.FindFirst<game::DreamScreenManager>()->OnReachedEnd();
    const double kiss = world.time().time;
    ASSERT_TRUE(RunUntil("Starting screen: 3", 20));
    EXPECT_GT(PeakOver(0.5), 0.01f) << "the dream's tail goes on into the waking";
    RunGameSecondsAfter(kiss, 7.05);  // the tail's length
    // The rest of the waking, frame by frame, up to the walk's start.
    engine::MixerClock& clock = world.system<engine::AudioSystem>().clock();
    float peak = 0;
    double silentFor = 0;
    while (!capture.Contains("Starting screen: 4") && silentFor < 5) {
        clock.ResetPeak();
        const double before = world.time().time;
        runner.RunFrame();
        if (capture.Contains("Starting screen: 4")) break;
        peak = std::max(peak, clock.peak());
        silentFor += world.time().time - before;
    }
    EXPECT_GT(silentFor, 0.3) << "the waking outlasts the tail";
    EXPECT_LT(peak, kSilence);
}

// The park's tune does not loop, so its pause holds it; after "Main menu"
// and Continue, every later pause and resume of the park brings it back.
TEST_F(PauseSoundRun, TheParksMusicComesBackAtEveryResumeAfterMainMenu) {
    ASSERT_NO_FATAL_FAILURE(ContinueTo(13));
    runner.RunGameSeconds(2);
    Key(engine::Key::Escape);
    Tap("MainMenuButton");
    ASSERT_TRUE(RunUntil("Starting screen: 0", 5));
    runner.RunGameSeconds(1.1);
    Tap("ContinueButton");
    ASSERT_TRUE(RunUntil("Starting screen: 13", 20));
    runner.RunGameSeconds(1);
    for (int pause = 0; pause < 2; ++pause) {
        SCOPED_TRACE(pause);
        Key(engine::Key::Escape);
        EXPECT_LT(PeakOver(1), kSilence) << "held";
        Key(engine::Key::Escape);
        runner.RunSeconds(0.6);
        EXPECT_TRUE(game::AudioManager::Instance()->IsBackgroundMusicPlaying());
        EXPECT_GT(PeakOver(1), 0.05f) << "the tune is back";
    }
}

// "Main menu" during the crash sound, then Continue: the credits sound as in
// a plain run to them, and the menu's presses are heard.
TEST_F(PauseSoundRun, TheCreditsAfterMainMenuDuringTheCrashSoundAsInThePlainChain) {
    // Once the park has started: the credits' song with the end of its tune.
    auto creditsPeak = [&] {
        RunGameSecondsAfter(world.time().time, 14);
        return PeakOver(4);
    };
    ASSERT_NO_FATAL_FAILURE(ContinueTo(13));
    const float plain = creditsPeak();
    EXPECT_GT(plain, 0.05f);
    ASSERT_TRUE(RunUntil("Starting screen: 0", 80));

    manager().playerData().general.lastScreenPlayed = 11;
    runner.RunGameSeconds(1.1);
    Tap("ContinueButton");
    ASSERT_TRUE(RunUntil("From Video to Traffic", 30));
    CrossroadDrive drive{runner};
    ASSERT_TRUE(drive.WaitFor([&] { return drive.CarArrivingInFirstLane(); }));
    drive.HopForward(runner.now() + 0.01, false);
    runner.RunSeconds(0.5);
    ASSERT_EQ(world.Find("Vevo")->GetComponent<engine::SpriteRenderer>()->sprite().picture,
              "crossroad/vevo_knocked");
    Key(engine::Key::Escape);
    // The way back leaves no checkpoint; a stored game at the park goes on.
    manager().playerData().general.lastScreenPlayed = 13;
    Tap("MainMenuButton");
    ASSERT_TRUE(RunUntil("Starting screen: 0", 5));
    runner.RunGameSeconds(1.1);
    Tap("ContinueButton");
    EXPECT_GT(PeakOver(0.3), 0.01f) << "the menu's press";
    ASSERT_TRUE(RunUntil("Starting screen: 13", 20));
    EXPECT_NEAR(creditsPeak(), plain, 0.002f);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
