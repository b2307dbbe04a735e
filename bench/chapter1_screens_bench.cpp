// One headless frame of each screen of the second half of "Chapter1" in its
// steady part: waking up, the walk to the fridge, the foods waiting to be
// picked, and the video after the walk away. Each run starts a fresh game
// at the screen and times as many frames as that part lasts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "content/scene_list.h"
#include "data/my_game_manager.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/interface_system.h"
#include "shell/analytics_utils.h"
#include "shell/event_manager_script.h"
#include "shell/screens_manager.h"

namespace {

// Each run is a fresh start of the game: the services forget the last world.
void ForgetServices() {
    game::ScreensManager::ResetForTests();
    game::EventManagerScript::ResetForTests();
    game::MyGameManager::ResetForTests();
    game::AudioManager::ResetForTests();
    game::AnalyticsUtils::ResetForTests();
}

// A game in "Chapter1" showing `screen`, run on by `warmUp` game seconds.
struct Game {
    Game(int screen, double warmUp) {
        ForgetServices();
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetDataFolder(folder.string());
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
        world.LoadScene("Chapter1");
        runner.RunFrame();
        game::ScreensManager::Instance()->SetScreen(screen, false, false);
        runner.RunGameSeconds(warmUp);
    }
    ~Game() { ForgetServices(); }
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("vevo-chapter1-bench-" + std::to_string(getpid()));
    engine::World world;
    engine::HeadlessRunner runner{world};
};

void Frames(benchmark::State& state, int screen, double warmUp) {
    auto game = std::make_unique<Game>(screen, warmUp);
    for (auto _ : state)
        game->runner.RunFrame();
    state.SetLabel(game->world.activeSceneName());
}

// Frames per run: what each part lasts at 60 frames a second.
BENCHMARK_CAPTURE(Frames, Waking, 3, 0.1)->Iterations(180)->Repetitions(5);
BENCHMARK_CAPTURE(Frames, WalkToTheFridge, 4, 0.1)->Iterations(220)->Repetitions(5);
BENCHMARK_CAPTURE(Frames, FoodsOnOffer, 5, 4.5)->Iterations(600)->Repetitions(5);
BENCHMARK_CAPTURE(Frames, Video, 6, 4.5)->Iterations(540)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
