#include "data/my_game_manager.h"

#include "engine/log/log.h"
#include "shell/event_manager_script.h"

namespace game {

void MyGameManager::Initialize() {
    mPlayerData = PlayerDataVO{};
    LoadData();
}

void MyGameManager::LoadData() {
    engine::Log::Info("Loading data");
    // A damaged file has been reported by the load and leaves the defaults.
    if (mPlayerData.LoadFromStorage() == PlayerDataVO::LoadOutcome::NoSavedData) {
        isFirstActivation = true;
    }
    EventManagerScript::TriggerEvent(EventManagerScript::EVENT__DATA_IS_LOADED);
}

void MyGameManager::SaveData() {
    engine::Log::Info("Saving data");
    mPlayerData.SaveToStorage();
}

}  // namespace game
