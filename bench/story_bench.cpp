// The whole story played headless by the autoplayer, as fast as the machine
// runs it: game time, wall time and their ratio, and the peak resident memory
// after each pass of the story.
//
//   story_bench [--loops N]
//
// Several loops in one process are a soak: the peak memory must stay flat
// after the first pass.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/autoplay/autoplayer.h"
#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"

namespace {

using Clock = std::chrono::steady_clock;

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    int loops = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--loops" && i + 1 < argc) {
            loops = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: story_bench [--loops N]\n");
            return 2;
        }
    }
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vevo-story-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine::Application::SetDataFolder(data.string());
    engine::Random::SetFixedSeed(1);
    // Info lines would be most of the time measured: only warnings and errors.
    engine::Log::SetEchoToStderr(false);
    engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info)
            std::fprintf(stderr, "[%s] %.*s\n", engine::Log::LevelName(level).data(),
                         static_cast<int>(text.size()), text.data());
    });

    int status = 0;
    {
        engine::World world;
        world.system<engine::InterfaceSystem>();
        engine::HeadlessBackend backend;
        app::autoplay::Autoplayer player(world, 1);
        content::RegisterScenes(world.sceneLoader());
        if (!world.LoadScene("Main")) return 1;

        auto start = Clock::now();
        auto loopStart = start;
        double loopGameStart = 0;
        int reported = 0;
        while (reported < loops && !player.stuck()) {
            if (!backend.PollEvents(world)) break;
            player.Feed(world.input());
            world.Step(backend.FrameStep(), [&] { backend.Present(world); });
            backend.EndFrame(world);
            if (player.storiesPlayed() > reported) {
                ++reported;
                auto now = Clock::now();
                double wall = std::chrono::duration<double>(now - loopStart).count();
                double game = backend.now() - loopGameStart;
                std::printf("loop %d: game %.1f s, wall %.3f s, %.0fx real time, peak %ld kB\n",
                            reported, game, wall, game / wall, PeakResidentKilobytes());
                loopStart = now;
                loopGameStart = backend.now();
            }
        }
        if (player.stuck() || reported < loops) status = 1;
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("all: %d loops, game %.1f s, wall %.3f s, %.0fx real time, peak %ld kB\n",
                    reported, backend.now(), wall, backend.now() / wall, PeakResidentKilobytes());
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
