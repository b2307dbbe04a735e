#include "shell/kickoff_script.h"

#include "shell/screens_manager.h"

namespace game {

void KickoffScript::OnStart() {
    for (const auto& screen : mScreens)
        if (screen) screen->SetActive(true);
    ScreensManager::Instance()->Initialize();
}

}  // namespace game
