#pragma once

#include <string_view>

#include "content/chapter1/dream/dream_layout.h"

// The legs of the flight, as states of the flight's animation layer.
namespace content::dream {

inline constexpr const char* kLegStates[kLegs] = {"FlightLeg1", "FlightLeg2", "FlightLeg3"};

// The leg a state of the flight layer plays, or -1 for another state.
constexpr int LegOf(std::string_view state) {
    for (int leg = 0; leg < kLegs; ++leg)
        if (state == kLegStates[leg]) return leg;
    return -1;
}

// The share of the whole flight done, `seconds` into `leg`.
constexpr float FlightShare(int leg, float seconds) {
    return (static_cast<float>(leg) + seconds / kLegSeconds) / kLegs;
}

}  // namespace content::dream
