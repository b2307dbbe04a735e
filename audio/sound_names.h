#pragma once

#include <string>

#include "audio/sound_catalogue.h"

namespace game {

// The names screens play sounds by, made from the sound catalogue's table.
// Each value is the exact name of a clip (case, spaces and brackets count) in
// the clip folder of the screen that plays it. AudioManager inherits them, so
// callers write AudioManager::Sound_bikeScreen_brake.
struct SoundNames {
#define VEVO_SOUND_NAME(member, clip, folder, played) inline static const std::string member = clip;
    VEVO_SOUND_TABLE(VEVO_SOUND_NAME)
#undef VEVO_SOUND_NAME
};

}  // namespace game
