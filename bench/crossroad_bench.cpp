// One headless frame of the crossroad in steady traffic: three lanes of cars
// driving and wrapping, their trigger contacts, the rain loop and the screen's
// routines, with Vevo waiting on the kerb. The game is continued at the
// crossroad from a save, as a returning player would. Besides the time, it
// counts the heap allocations per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/allocation_count.h"
#include "content/scene_list.h"
#include "data/player_data_vo.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"

namespace {

// The game as it stands in the traffic, made once: the services live for the
// whole run, as in the game.
struct Crossroad {
    engine::World world;
    engine::HeadlessRunner runner{world};
    bool ready = false;

    Crossroad() {
        std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("vevo-crossroad-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        engine::Application::SetDataFolder(data.string());
        engine::Random::SetFixedSeed(1);
        engine::Log::SetEchoToStderr(false);
        game::PlayerDataVO saved;
        saved.general.isFirstTime = false;
        saved.general.lastScreenPlayed = 11;
        saved.SaveToStorage();

        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
        world.LoadScene("Main");
        runner.RunGameSeconds(1.2);
        runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
        ready = runner.RunUntilLog("From Video to Traffic", 20);
        runner.RunGameSeconds(2);  // every lane under way
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

void BM_CrossroadTrafficFrame(benchmark::State& state) {
    static Crossroad crossroad;
    if (!crossroad.ready) {
        state.SkipWithError("the crossroad's traffic never started");
        return;
    }
    const long before = AllocationCount();
    for (auto _ : state)
        crossroad.runner.RunFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrossroadTrafficFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
