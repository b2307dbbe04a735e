// The dream's flight played headless from the menu, once per seed, by the
// autoplayer (who dodges) and by a player who only taps at a steady beat:
// failures per dream and game seconds to the kiss, min / median / max.
//
//   dream_flight_bench [--seeds N] [--beat SECONDS]
//
// A player who gets nowhere is stopped after five minutes of game time.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/hands.h"
#include "app/autoplay/screen_player.h"
#include "app/start_screen.h"
#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"
#include "shell/service_reset.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kGiveUp = 300;
// Chooses both the screen the starter opens and the autoplayer made for it. The log text "Starting
// screen: 2" that Fly waits for spells out the same number, so change the two together.
constexpr int kDream = 2;

// Seconds count as a time to the kiss only when reached is true. A flight given up holds the game
// time played until then, and one that never started holds 0.
struct Flight {
    bool reached = false;
    int failures = 0;
    double seconds = 0;
};

// Taps Space at a steady beat, whatever comes.
class BeatPlayer : public app::autoplay::ScreenPlayer {
  public:
    explicit BeatPlayer(double beat) : mBeat(beat) {}
    void Play(app::autoplay::Hands& hands, double sinceStart, std::mt19937&) override {
        // While the button is out of sight the beat isn't moved on, so a tap that came due
        // meanwhile falls on the first frame that shows it again.
        if (!hands.Sees("UIFlyUp") || sinceStart < mNext) return;
        hands.TapKey(engine::Key::Space);
        // Counted from the tap itself, so lateness adds up rather than being caught up: at 60
        // frames a second a beat of 0.76 s is 45.6 frames and falls on every 46th.
        mNext = sinceStart + mBeat;
    }

  private:
    double mBeat;
    double mNext = 0;
};

Flight Fly(std::uint32_t seed, double beat) {
    engine::Random::SetFixedSeed(seed);
    Flight flight;
    int failures = 0;
    bool reached = false;
    bool started = false;
    // The log is the only source for the failures, the start and the kiss. Each text must match a
    // whole message, so rewording one in the game stops its count here without any error.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
        if (text == "The flight starts again") ++failures;
        if (text == "From MoonWalking to KissingScene") reached = true;
        if (text == "Starting screen: 2") started = true;
    });
    {
        // Declared before the world, so it is destroyed after it.
        game::testing::ServiceReset reset;
        engine::World world;
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader(), {});
        engine::HeadlessBackend backend(kStep);
        app::ScreenStarter starter(kDream);
        if (!world.LoadScene("Main")) return flight;
        app::autoplay::Hands hands(world);
        std::mt19937 chance(seed);
        std::unique_ptr<app::autoplay::ScreenPlayer> player;
        double start = -1;
        while (!reached) {
            backend.PollEvents(world);
            if (started && !player) {
                // A beat of zero or less means the autoplayer.
                player = beat > 0 ? std::make_unique<BeatPlayer>(beat)
                                  : app::autoplay::MakeScreenPlayer(kDream);
                // Flight time runs from here, not from the menu; until then start stays -1, which
                // the checks below read as not started.
                start = world.time().time;
            }
            if (player) {
                hands.Feed(world.time().time, world.input());
                player->Play(hands, world.time().time - start, chance);
            }
            world.Step(backend.FrameStep(), [&] { backend.Present(world); });
            backend.EndFrame(world);
            starter.AfterFrame(world);
            if (start >= 0 && world.time().time - start > kGiveUp) break;
            // A dream that hasn't begun within 30 s of unscaled time ends the run, as kGiveUp only
            // counts once there is a player.
            if (start < 0 && world.time().unscaledTime > 30) break;
        }
        flight.seconds = start < 0 ? 0 : world.time().time - start;
    }
    engine::Log::RemoveSink(sink);
    flight.reached = reached;
    flight.failures = failures;
    return flight;
}

void Report(const char* who, std::vector<Flight> flights) {
    int reached = 0;
    std::vector<double> failures, seconds;
    for (const Flight& f : flights) {
        reached += f.reached;
        failures.push_back(f.failures);
        // Flights given up would otherwise pass for arrivals at about 300 s; their failures still
        // count above.
        if (f.reached) seconds.push_back(f.seconds);
    }
    auto line = [](const char* what, std::vector<double> v) {
        if (v.empty()) return std::printf("  %s: none\n", what), void();
        std::sort(v.begin(), v.end());
        // With an even count this takes the upper of the two middle values: for 20 flights v[10],
        // the eleventh smallest.
        std::printf("  %s: min %.1f median %.1f max %.1f\n", what, v.front(), v[v.size() / 2],
                    v.back());
    };
    std::printf("%s: reached the kiss in %d of %zu flights\n", who, reached, flights.size());
    line("failures per dream", failures);
    line("seconds to the kiss", seconds);
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    double beat = 0.75;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        if (arg == "--seeds") {
            // Text that isn't a number reads as 0 and becomes one seed.
            seeds = std::max(1, std::atoi(argv[i + 1]));
        } else if (arg == "--beat") {
            beat = std::atof(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: dream_flight_bench [--seeds N] [--beat SECONDS]\n");
            return 2;
        }
    }
    // The process id keeps benches running side by side out of each other's data.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vevo-dream-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine::Application::SetDataFolder(data.string());
    engine::Log::SetEchoToStderr(false);
    std::vector<Flight> dodging, tapping;
    // Both players fly each seed, so their figures compare like with like.
    for (int s = 1; s <= seeds; ++s) {
        dodging.push_back(Fly(static_cast<std::uint32_t>(s), 0));
        tapping.push_back(Fly(static_cast<std::uint32_t>(s), beat));
    }
    Report("autoplayer", dodging);
    char who[64];
    std::snprintf(who, sizeof who, "a tap every %.2f s", beat);
    Report(who, tapping);
    std::filesystem::remove_all(data);
    return 0;
}
