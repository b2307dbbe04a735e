#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/player_data_vo.h"

namespace game::fuzz {

// Stops the run with a message; libFuzzer keeps the input that got here.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Whatever a file held, the flow must never see a screen that does not exist.
inline void RequireKnownScreen(const PlayerDataVO& data) {
    Require(data.general.lastScreenPlayed >= PlayerDataVO::kNoScreen &&
                data.general.lastScreenPlayed <= PlayerDataVO::kLastScreen,
            "lastScreenPlayed out of range");
}

// The sliders and the mixer know only 0..1, and the play time only grows from
// what was loaded.
inline void RequireSaneValues(const PlayerDataVO& data) {
    const PlayerDataVO::General& g = data.general;
    Require(g.musicVolume >= 0.0f && g.musicVolume <= 1.0f, "musicVolume outside 0..1");
    Require(g.soundsVolume >= 0.0f && g.soundsVolume <= 1.0f, "soundsVolume outside 0..1");
    Require(std::isfinite(g.totalGameTimePlayed) && g.totalGameTimePlayed >= 0.0f,
            "totalGameTimePlayed negative or not finite");
}

}  // namespace game::fuzz
