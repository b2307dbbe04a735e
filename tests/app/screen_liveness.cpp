// Every chapter screen stays finishable whatever the player does: for each
// screen and seed, a storm of random taps, presses, drags and keys (Escape
// among them) for 5 to 40 s, then the screen's own autoplayer takes over and
// must reach the screen's finish within its usual time and a margin, with no
// error line on the way. The usual time is what the autoplayer alone needs.
//
//   screen_liveness [--seeds N] [--first-seed S] [--screen K]
//
// A few seeds per screen run in CI; more make a soak. Exits 1 when a screen
// stuck or wrote an error.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/hands.h"
#include "app/autoplay/screen_player.h"
#include "app/start_screen.h"
#include "content/scene_list.h"
#include "data/temp_data_folder.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"
#include "shell/service_reset.h"

namespace {

using engine::Key;
using engine::Vec2;

constexpr int kFirstScreen = 1, kLastScreen = 13;
constexpr double kStep = 1.0 / 60;
constexpr double kShortestStorm = 5, kLongestStorm = 40;
// After the storm the screen may have to start a try over, or several (the
// dream's flight can meet bad things in both lanes at once): three times its
// usual time and two minutes.
constexpr double kUsualTimes = 3, kMarginSeconds = 120;
// Unscaled seconds from the pause overlay's going to the first press.
constexpr double kAfterResume = 0.6;
// A calibration that takes longer than this counts as stuck.
constexpr double kCalibrationLimit = 900;

// What a player can find to press, on any screen; the pause overlay's way out
// to the menu is left alone, as leaving is not getting stuck.
// (Pausing comes from Escape and from taps that happen to land on the pause
// button; aimed at, it would take most of a storm.)
constexpr const char* kElements[] = {
    "UISmallPhone",  "UIApproveButton", "UIDeclineButton",  "UIFlyUp",      "UIKrembo",
    "UINaknik",      "UIPizza",         "UISushi",          "UIWarmButton", "UIColdButton",
    "UISpeedUp",     "UILetters",       "UIStampButton",    "UIBubbleOne",  "UIBubbleTwo",
    "UIBubbleThree", "UIForwardButton", "UIBackwardButton", "UILeftButton", "UIRightButton",
    "UIShowerTool"};
constexpr const char* kWayOut = "MainMenuButton";
constexpr Vec2 kWayOutHalf{200, 75};

// Random input fed straight into the frame's input, timed in unscaled
// seconds so that it goes on while the game is paused.
class Storm {
  public:
    Storm(engine::World& world, std::uint32_t seed) : mWorld(world), mChance(seed) {}

    void Feed(double now, engine::Input& input) {
        if (mHeld && now >= mHoldEnd) Up(input, mAt);
        for (std::size_t k = 0; k < std::size(mKeyUntil); ++k)
            if (mKeyUntil[k] >= 0 && now >= mKeyUntil[k]) {
                input.ReleaseKey(static_cast<Key>(k));
                mKeyUntil[k] = -1;
            }
        if (mHeld) {
            mAt = mAt + mDrift * static_cast<float>(kStep);
            input.PointerMove(mAt);
            return;
        }
        if (mTapUp) {
            input.PointerUp(mAt);
            mTapUp = false;
            return;
        }
        if (now < mNext) return;
        Act(now, input);
        mNext = now + Uniform(0, 0.5);
    }
    // Lets go of whatever is still down.
    void Stop(engine::Input& input) {
        if (mHeld || mTapUp) Up(input, mAt);
        mTapUp = false;
        for (std::size_t k = 0; k < std::size(mKeyUntil); ++k)
            if (mKeyUntil[k] >= 0) {
                input.ReleaseKey(static_cast<Key>(k));
                mKeyUntil[k] = -1;
            }
    }

  private:
    double Uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(mChance);
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(mChance); }
    // One of the elements on show, as a player goes for what the screen offers.
    std::optional<Vec2> Element() {
        std::vector<Vec2> shown;
        for (const char* name : kElements)
            if (std::optional<Vec2> at = mWorld.input().LocateElement(name)) shown.push_back(*at);
        if (shown.empty()) return std::nullopt;
        return shown[static_cast<std::size_t>(Pick(static_cast<int>(shown.size())))];
    }
    Vec2 Anywhere() {
        Vec2 size = mWorld.input().displaySize();
        return {static_cast<float>(Uniform(0, size.x)), static_cast<float>(Uniform(0, size.y))};
    }
    bool OnTheWayOut(Vec2 p) const {
        std::optional<Vec2> out = mWorld.input().LocateElement(kWayOut);
        return out && std::abs(p.x - out->x) < kWayOutHalf.x &&
               std::abs(p.y - out->y) < kWayOutHalf.y;
    }
    void Down(engine::Input& input, Vec2 p) {
        mAt = p;
        input.PointerDown(p);
    }
    void Up(engine::Input& input, Vec2 p) {
        input.PointerUp(p);
        mHeld = false;
    }
    void Act(double now, engine::Input& input) {
        const int kind = Pick(100);
        std::optional<Vec2> element = Element();
        Vec2 p = element && kind < 60 ? *element : Anywhere();
        if (kind >= 80) {  // keys: Space and the arrows mostly, Escape now and then
            constexpr Key kKeys[] = {Key::Space, Key::Space, Key::Space, Key::Left,  Key::Right,
                                     Key::Up,    Key::Up,    Key::Down,  Key::Escape};
            Key key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
            auto k = static_cast<std::size_t>(key);
            if (mKeyUntil[k] >= 0) return;
            input.PressKey(key);
            mKeyUntil[k] = now + (key == Key::Escape || Pick(2) ? kStep : Uniform(0.05, 2.5));
            return;
        }
        if (OnTheWayOut(p)) return;
        Down(input, p);
        if (kind < 45) {  // a tap, and now and then a doubled one soon after
            mTapUp = true;
            if (Pick(3) == 0) mNext = now + Uniform(0.02, 0.3);
            return;
        }
        // A press that is held and wanders, or a drag across the screen.
        mHeld = true;
        mHoldEnd = now + Uniform(0.1, 3);
        Vec2 to = Anywhere();
        double seconds = mHoldEnd - now;
        mDrift = (to - p) * static_cast<float>(Pick(2) ? 1 / seconds : 0.2);
    }

    engine::World& mWorld;
    std::mt19937 mChance;
    double mNext = 0;
    bool mTapUp = false;
    bool mHeld = false;
    double mHoldEnd = 0;
    Vec2 mAt, mDrift;
    double mKeyUntil[static_cast<int>(Key::Count)] = {-1, -1, -1, -1, -1, -1};
};

struct Outcome {
    bool finished = false;
    double storm = 0;             // unscaled seconds of storm
    double after = 0;             // game seconds from the end of the storm to the finish
    std::size_t stormLines = 0;   // what the screen logged under the storm
    double stormGameSeconds = 0;  // the storm's game time (not paused)
    // State changes logged after the storm (for the usual run, all of them).
    int changes = 0;
    bool finishedInStorm = false;
    // The last state change before the autoplayer took over (for the usual
    // run, the last of all: the screen's closing one).
    std::string lastChange;
    std::vector<std::string> errors;
    std::vector<std::string> log;
};

// The last state change logged before line `until`.
std::string LastChange(const engine::LogCapture& capture, std::size_t until) {
    const auto& lines = capture.lines();
    for (std::size_t i = std::min(until, lines.size()); i-- > 0;)
        if (lines[i].text.rfind("From ", 0) == 0) return lines[i].text;
    return {};
}

int ChangesFrom(const engine::LogCapture& capture, std::size_t from) {
    int n = 0;
    const auto& lines = capture.lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        n += lines[i].text.rfind("From ", 0) == 0;
    return n;
}

// Whether a line from `from` on begins with `prefix`.
bool Has(const engine::LogCapture& capture, std::string_view prefix, std::size_t from) {
    const auto& lines = capture.lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (std::string_view(lines[i].text).substr(0, prefix.size()) == prefix) return true;
    return false;
}

// One screen from the menu, as --screen starts it: a storm of `stormSeconds`
// (none for 0), then the autoplayer, for at most `limit` game seconds.
Outcome Play(int screen, std::uint32_t seed, double stormSeconds, double limit) {
    game::testing::ServiceReset reset;
    game::testing::TempDataFolder folder;
    engine::LogCapture capture;
    engine::Random::SetFixedSeed(seed);
    Outcome outcome;
    {
        engine::World world;
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader(), {});
        engine::HeadlessBackend backend(kStep);
        app::ScreenStarter starter(screen);
        if (!world.LoadScene("Main")) {
            outcome.errors.push_back("the menu's scene did not load");
            return outcome;
        }
        app::autoplay::Hands hands(world);
        Storm storm(world, seed * 7919u + static_cast<std::uint32_t>(screen));
        std::mt19937 chance(seed);
        std::unique_ptr<app::autoplay::ScreenPlayer> player;
        const std::string started = "Starting screen: " + std::to_string(screen);
        const std::string finished = "Screen " + std::to_string(screen + 1) + " finished";
        double stormEnd = -1, playStart = -1, stormGameStart = 0, resumedAt = -1;
        std::size_t stormLines = 0, playLines = 0;
        std::size_t seenLines = 0;
        for (long frame = 0; frame < 5'000'000; ++frame) {
            backend.PollEvents(world);
            const double now = world.time().unscaledTime;
            if (stormEnd >= 0 && !player && now < stormEnd) storm.Feed(now, world.input());
            if (stormEnd >= 0 && !player && now >= stormEnd) {
                storm.Stop(world.input());
                outcome.stormLines = capture.lines().size() - stormLines;
                outcome.stormGameSeconds = world.time().time - stormGameStart;
                outcome.storm = stormSeconds;
                player = app::autoplay::MakeScreenPlayer(screen);
                playStart = world.time().time;
                playLines = capture.lines().size();
            } else if (player) {
                // A storm that left the game paused is resumed as a player would,
                // who then waits for the overlay to be gone.
                hands.Feed(world.time().time, world.input());
                if (hands.Sees("ResumeButton")) {
                    if (hands.idle()) hands.Tap("ResumeButton");
                    resumedAt = now;
                } else if (now - resumedAt >= kAfterResume) {
                    player->Play(hands, world.time().time - playStart, chance);
                }
            }
            world.Step(backend.FrameStep(), [&] { backend.Present(world); });
            backend.EndFrame(world);
            starter.AfterFrame(world);
            if (stormEnd < 0 && Has(capture, started, seenLines)) {
                stormEnd = world.time().unscaledTime + stormSeconds;
                stormLines = capture.lines().size();
                stormGameStart = world.time().time;
            }
            if (Has(capture, finished, seenLines)) {
                outcome.finished = true;
                outcome.finishedInStorm = !player && stormSeconds > 0;
                outcome.changes = ChangesFrom(capture, player ? playLines : 0);
                const bool usualRun = stormSeconds <= 0;
                outcome.lastChange =
                    LastChange(capture, player && !usualRun ? playLines : capture.lines().size());
                outcome.after = playStart < 0 ? 0 : world.time().time - playStart;
                break;
            }
            seenLines = capture.lines().size();
            if (player && world.time().time - playStart > limit) {
                outcome.after = world.time().time - playStart;
                break;
            }
            if (stormEnd < 0 && now > 30) break;  // the screen never started
        }
    }
    for (const std::string& line : capture.texts(engine::LogLevel::Error))
        outcome.errors.push_back(line);
    outcome.log = capture.texts();
    engine::Random::SetFixedSeed(std::nullopt);
    return outcome;
}

struct Options {
    int seeds = 3;
    std::uint32_t firstSeed = 1;
    int onlyScreen = 0;
    bool showLog = false;  // the whole log of a storm that failed
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--show-log") {
            options.showLog = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        long value = std::strtol(argv[++i], nullptr, 10);
        if (arg == "--seeds" && value > 0) {
            options.seeds = static_cast<int>(value);
        } else if (arg == "--first-seed" && value > 0) {
            options.firstSeed = static_cast<std::uint32_t>(value);
        } else if (arg == "--screen" && value >= kFirstScreen && value <= kLastScreen) {
            options.onlyScreen = static_cast<int>(value);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: %s [--seeds N] [--first-seed S] [--screen 1-13] [--show-log]\n",
                     argv[0]);
        return 2;
    }
    int failures = 0, runs = 0;
    for (int screen = kFirstScreen; screen <= kLastScreen; ++screen) {
        if (options->onlyScreen && screen != options->onlyScreen) continue;
        // The usual time: the autoplayer alone, from the screen's start.
        Outcome usual = Play(screen, options->firstSeed, 0, kCalibrationLimit);
        if (!usual.finished || !usual.errors.empty()) {
            std::printf("screen %d: the autoplayer alone does not finish%s%s\n", screen,
                        usual.errors.empty() ? "" : ": ",
                        usual.errors.empty() ? "" : usual.errors.front().c_str());
            ++failures;
            continue;
        }
        const double limit = kUsualTimes * usual.after + kMarginSeconds;
        for (int k = 0; k < options->seeds; ++k) {
            const std::uint32_t seed = options->firstSeed + static_cast<std::uint32_t>(k);
            std::mt19937 pick(seed * 31u + static_cast<std::uint32_t>(screen));
            const double storm =
                std::uniform_real_distribution<double>(kShortestStorm, kLongestStorm)(pick);
            Outcome outcome = Play(screen, seed, storm, limit);
            ++runs;
            // A screen that the autoplayer plays through its states must get
            // somewhere after the storm, not just run out its clock.
            // (A storm that played the screen to its closing state leaves
            // nothing more to do.)
            const bool progressed = outcome.finishedInStorm || usual.changes < 2 ||
                                    outcome.changes > 0 || outcome.lastChange == usual.lastChange;
            const bool ok = outcome.finished && progressed && outcome.errors.empty();
            std::printf(
                "screen %2d seed %u: storm %4.1f s (%4.1f s unpaused, %3zu lines logged), "
                "then %s in %5.1f s (usual %.1f s)%s\n",
                screen, seed, storm, outcome.stormGameSeconds, outcome.stormLines,
                !outcome.finished ? "STUCK"
                : !progressed     ? "ran out with no state change"
                : ok              ? "finished"
                                  : "finished with errors",
                outcome.after, usual.after,
                outcome.errors.empty() ? "" : (" error: " + outcome.errors.front()).c_str());
            if (!ok) ++failures;
            if (!ok && options->showLog)
                for (const std::string& line : outcome.log)
                    std::printf("    | %s\n", line.c_str());
        }
    }
    std::printf("%d of %d storms failed\n", failures, runs);
    return failures == 0 ? 0 : 1;
}
