// One frame of the bedroom (the app open, Vevo blinking) and one of the dream
// in full flight (objects drifting, a burn every half second), on the real
// "Chapter1" scene, headless, with every engine service the frame runs, and
// the heap allocations per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/allocation_count.h"
#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"
#include "screens/bedroom/screen1_manager.h"
#include "screens/dream/dream_screen_manager.h"
#include "shell/screens_manager.h"

namespace {

// The game's services live once per process, so both benchmarks share one run.
struct Run {
    Run() {
        data = std::filesystem::temp_directory_path() /
               ("vevo-chapter1-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        engine::Application::SetDataFolder(data.string());
        engine::Random::SetFixedSeed(1);
        engine::Log::SetEchoToStderr(false);
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
        world.LoadScene("Chapter1");
        runner.RunUntilLog("Starting screen: 1", 5);
    }
    ~Run() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    std::filesystem::path data;
    engine::World world;
    engine::HeadlessRunner runner{world};
};

Run& TheRun() {
    static Run run;
    return run;
}

void BM_BedroomFrame(benchmark::State& state) {
    Run& run = TheRun();
    run.runner.RunGameSeconds(4.1);
    run.runner.script().TapElement(run.runner.now() + 0.001, "UISmallPhone");
    run.runner.RunGameSeconds(1.5);
    long frames = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        run.runner.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BedroomFrame)->Unit(benchmark::kMicrosecond);

void BM_DreamFrame(benchmark::State& state) {
    Run& run = TheRun();
    game::ScreensManager::Instance()->SetScreen(2, false, false);
    auto* dream = run.world.FindFirst<game::DreamScreenManager>();
    run.runner.RunGameSeconds(12);  // objects on the way
    long frame = 0;
    long allocations = 0;
    long mark = AllocationCount();
    for (auto _ : state) {
        if (++frame % 30 == 0)
            run.runner.script().KeyTap(run.runner.now() + 0.001, engine::Key::Space);
        if (frame % 1500 == 0 && dream) {
            state.PauseTiming();
            allocations += AllocationCount() - mark;
            dream->EndBadAnimation();  // the flight starts over before its end
            run.runner.RunGameSeconds(12);
            mark = AllocationCount();
            state.ResumeTiming();
        }
        run.runner.RunFrame();
    }
    allocations += AllocationCount() - mark;
    // The burns (a sound each, every 30 frames) and the spawns (an object every
    // 2 s) allocate; the frames between them do not.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frame);
}
BENCHMARK(BM_DreamFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
