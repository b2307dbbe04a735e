#include "shell/kickoff_script.h"

#include "shell/screens_manager.h"

namespace game {

void KickoffScript::OnStart() {
    for (const auto& screen : mScreens)
        if (screen) screen->SetActive(true);
    // Empty only while the game shuts down; the accessor has said so.
    if (ScreensManager* flow = ScreensManager::Instance()) flow->Initialize();
}

}  // namespace game
