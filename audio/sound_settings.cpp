/*
 * Looks the manager up on each call; the static fallback keeps the returned reference valid
 * without one.
 */
#include "audio/sound_settings.h"

#include "data/my_game_manager.h"

namespace game {

const PlayerDataVO::General& CurrentSoundSettings() {
    static const PlayerDataVO::General defaults;
    MyGameManager* gameManager = MyGameManager::Instance();
    return gameManager ? gameManager->playerData().general : defaults;
}

}  // namespace game
