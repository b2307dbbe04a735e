// The park's link tapped with a launcher that stays five seconds (as some
// desktops' xdg-open stays until the browser closes): the frames around the
// tap, timed on the real "Chapter2" scene headless. Prints, over several
// launches, the slowest frame of each and their min/median/max.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "audio/audio_manager.h"
#include "content/scene_list.h"
#include "data/my_game_manager.h"
#include "engine/app_services/application.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"
#include "shell/analytics_utils.h"
#include "shell/event_manager_script.h"
#include "shell/screens_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void ResetServices() {
    game::ScreensManager::ResetForTests();
    game::EventManagerScript::ResetForTests();
    game::MyGameManager::ResetForTests();
    game::AudioManager::ResetForTests();
    game::AnalyticsUtils::ResetForTests();
}

// The slowest of the 30 frames from the tap on, in milliseconds.
double SlowestFrameAfterTheTap(const fs::path& data) {
    ResetServices();
    engine::Application::SetDataFolder(data.string());
    engine::Application::SetUrlClock({});  // a fresh guard for each launch
    double slowest = 0;
    {
        engine::World world;
        engine::HeadlessRunner runner{world};
        world.system<engine::InterfaceSystem>();
        content::RegisterScenes(world.sceneLoader());
        if (!world.LoadScene("Chapter2")) std::abort();
        runner.RunFrame();
        game::ScreensManager::Instance()->SetScreen(13, false, false);
        for (int i = 0; i < 60 * 60 && !world.input().LocateElement("LinkButton"); ++i)
            runner.RunFrame();
        if (!world.input().LocateElement("LinkButton")) std::abort();
        runner.script().TapElement(runner.now(), "LinkButton");
        for (int frame = 0; frame < 30; ++frame) {
            const auto start = Clock::now();
            runner.RunFrame();
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    ResetServices();
    return slowest;
}

}  // namespace

int main(int argc, char** argv) {
    const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    engine::Log::SetEchoToStderr(false);
    engine::Random::SetFixedSeed(1);
    const fs::path dir =
        fs::temp_directory_path() / ("vevo-link-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "bin");
    {
        std::ofstream script(dir / "bin" / "xdg-open");
        script << "#!/bin/sh\necho \"$1\" >> '" << (dir / "launched").string() << "'\nsleep 5\n";
    }
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    setenv("PATH", ((dir / "bin").string() + ":" + (path ? path : "")).c_str(), 1);

    std::vector<double> slowest;
    for (int i = 0; i < launches; ++i) {
        slowest.push_back(SlowestFrameAfterTheTap(dir / "data"));
        std::printf("launch %d: slowest frame after the tap %.2f ms\n", i + 1, slowest.back());
    }
    std::sort(slowest.begin(), slowest.end());
    // The launchers run on their own: give the last ones a moment to start.
    int started = 0;
    for (int wait = 0; wait < 100 && started < launches; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::ifstream launched(dir / "launched");
        started = 0;
        for (std::string line; std::getline(launched, line);)
            ++started;
    }
    std::printf(
        "slowest frame after the tap over %d launches: min %.2f median %.2f max %.2f ms "
        "(launchers started: %d)\n",
        launches, slowest.front(), slowest[slowest.size() / 2], slowest.back(), started);
    std::error_code ignored;
    fs::remove_all(dir, ignored);  // the launchers sleep on without it
    return 0;
}
