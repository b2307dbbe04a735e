#include "shell/play_time.h"

#include <cmath>

namespace game::play_time {

float RoundToHundredths(float seconds) {
    // nearbyint follows the rounding mode, which the game leaves at its
    // default: to nearest, ties to even.
    const float hundredths = seconds * 100.0f;
    return std::nearbyint(hundredths) / 100.0f;
}

int SecondsComponent(std::chrono::steady_clock::duration elapsed) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return static_cast<int>(whole % 60);
}

}  // namespace game::play_time
