#pragma once

#include "data/player_data_vo.h"
#include "shell/singleton.h"

namespace game {

// Owns the player data for the whole run: loads it at start-up, announces that
// it is ready on the event bus and saves it when asked.
class MyGameManager : public Singleton<MyGameManager> {
  public:
    static constexpr const char* kTypeName = "MyGameManager";

    // Run-time values, never saved.
    // The game time at which the current screen started (set by each screen).
    float screenTimeCounter = 0;
    // No saved data was found at this start; the main menu reads and clears it.
    bool isFirstActivation = false;
    // Set by the main menu's debug entry: a finishing screen returns to the menu.
    bool debugMode = false;

    // Fresh defaults, then LoadData().
    void Initialize();
    // Reads the save file, then raises EVENT__DATA_IS_LOADED whatever happened.
    void LoadData();
    void SaveData();

    // The default record until Initialize() has loaded the saved one.
    PlayerDataVO& playerData() { return mPlayerData; }
    const PlayerDataVO& playerData() const { return mPlayerData; }

  private:
    PlayerDataVO mPlayerData;
};

}  // namespace game
