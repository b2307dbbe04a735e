#pragma once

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

}  // namespace game::fuzz
