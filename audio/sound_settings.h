#pragma once

#include "data/player_data_vo.h"

namespace game {

// The player's sound settings as they are now (the defaults while the game
// manager is gone). Read at each call, never kept.
const PlayerDataVO::General& CurrentSoundSettings();

}  // namespace game
