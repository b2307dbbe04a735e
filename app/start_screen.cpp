#include "app/start_screen.h"

#include <string>

#include "data/my_game_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/screens_manager.h"

namespace app {

void ScreenStarter::AfterFrame(engine::World& world) {
    if (mDone) return;
    // Found, not asked for: asking would make the service before the scene does.
    auto* flow = world.FindFirst<game::ScreensManager>();
    auto* manager = world.FindFirst<game::MyGameManager>();
    if (!flow || !manager || flow->currentScreen != 0) return;
    mDone = true;
    if (mScreen == 0) return;
    engine::Log::Info("Starting screen " + std::to_string(mScreen) + " from the command line");
    manager->debugMode = true;
    flow->SetScreen(mScreen, false, false);
}

}  // namespace app
