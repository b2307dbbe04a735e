// A scene that registers fewer screens than it needs would hold the scene
// change open for ever, and every later finish with it: the game would
// soft-lock. A few frames after the load the change is given up with an error
// that names the missing screens, so that the menu can still be reached.
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/screens_manager.h"

namespace game {
namespace {

// Frames the screens of a loaded scene have to register once the load is done.
constexpr int kFramesToRegister = 5;

}  // namespace

engine::Routine ScreensManager::WaitForScreensToRegister(std::string sceneName, int change) {
    for (int frame = 0; frame < kFramesToRegister; ++frame) {
        co_await engine::NextFrame();
        // The scene's first screen started, or another change began since.
        if (!mSceneChangeUnderWay || change != mSceneChangeNumber) co_return;
    }
    ReportMissingScreens(sceneName);
}

void ScreensManager::ReportMissingScreens(const std::string& sceneName) {
    std::string missing;
    for (int index = 0; index < kScreenCount; ++index) {
        if (SceneOfScreen(index) != sceneName || mScreens[index]) continue;
        missing += (missing.empty() ? "" : ", ") + std::to_string(index);
    }
    engine::Log::Error("Scene '" + sceneName + "' has not registered screens " + missing + " (" +
                       std::to_string(mNumOfScreensInSceneThatAreInitialized) + " out of " +
                       std::to_string(ScreensNeededInActiveScene()) +
                       "); the scene change ends without a screen");
    // A late registration may still start the pending screen; until then a
    // finish, such as the pause menu's return to the menu, is heard again.
    mSceneChangeUnderWay = false;
}

}  // namespace game
