// One frame of the post office and of the therapist, played in the real
// "Chapter2" scene headless, with every engine service the screen uses (its
// routines, tweens, animation controllers, sprites and interface). Besides
// the time, each run counts the heap allocations per frame in steady play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio_manager.h"
#include "bench/allocation_count.h"
#include "content/scene_list.h"
#include "data/my_game_manager.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface_system.h"
#include "screens/post_office/screen7_manager.h"
#include "shell/analytics_utils.h"
#include "shell/event_manager_script.h"
#include "shell/screens_manager.h"

namespace {

// Google Benchmark calls each benchmark several times: every call is a
// fresh run of the game, so the services are forgotten before and after.
struct FreshServices {
    FreshServices() { Reset(); }
    ~FreshServices() { Reset(); }
    static void Reset() {
        game::ScreensManager::ResetForTests();
        game::EventManagerScript::ResetForTests();
        game::MyGameManager::ResetForTests();
        game::AudioManager::ResetForTests();
        game::AnalyticsUtils::ResetForTests();
    }
};

// Starts `screen` in "Chapter2" and plays `warmUp` seconds of it.
class ScreenRun {
  public:
    ScreenRun(int screen, double warmUp) {
        engine::Log::SetEchoToStderr(false);
        mData = std::filesystem::temp_directory_path() /
                ("vevo-chapter2-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(mData);
        engine::Application::SetDataFolder(mData.string());
        engine::Random::SetFixedSeed(1);
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
        if (!world.LoadScene("Chapter2")) std::abort();
        runner.RunFrame();
        if (!game::ScreensManager::Instance()) std::abort();
        // A working day that does not end while it is measured.
        for (engine::Scene* scene : world.loadedScenes())
            for (engine::SceneObject* root : scene->roots())
                for (auto* office : root->GetComponentsInChildren<game::Screen7Manager>(true))
                    office->mLevelDuration = 1e6f;
        game::ScreensManager::Instance()->SetScreen(screen, false, false);
        runner.RunGameSeconds(warmUp);
    }
    ~ScreenRun() {
        std::error_code ec;
        std::filesystem::remove_all(mData, ec);
    }

    FreshServices services;
    engine::World world;
    engine::HeadlessRunner runner{world};

  private:
    std::filesystem::path mData;
};

void PlayFrames(benchmark::State& state, ScreenRun& run) {
    long frames = 0;
    const long before = AllocationCount();
    for (auto _ : state) {
        run.runner.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

// For comparison: a screen that is only a card (the scene's first).
void BM_CardFrame(benchmark::State& state) {
    ScreenRun run(7, 2);
    PlayFrames(state, run);
}
BENCHMARK(BM_CardFrame)->Unit(benchmark::kMicrosecond);

// The shift under way: the clock turning, the boss coming and going, the arrow bobbing.
void BM_PostOfficeFrame(benchmark::State& state) {
    ScreenRun run(9, 2);
    PlayFrames(state, run);
}
BENCHMARK(BM_PostOfficeFrame)->Unit(benchmark::kMicrosecond);

// The answer bubbles floating, Vevo breathing and the therapist taking notes.
void BM_TherapistFrame(benchmark::State& state) {
    ScreenRun run(10, 3);
    PlayFrames(state, run);
}
BENCHMARK(BM_TherapistFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
