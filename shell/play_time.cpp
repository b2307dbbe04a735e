#include "shell/play_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::play_time {

float RoundToHundredths(float seconds) {
    // A total grown past what a float holds would be written as "Infinity",
    // which no load accepts; such totals have no hundredths left to round.
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (std::isnan(seconds)) return 0.0f;
    seconds = std::clamp(seconds, -kLargest, kLargest);
    // nearbyint follows the rounding mode, which the game leaves at its
    // default: to nearest, ties to even.
    const float hundredths = seconds * 100.0f;
    if (!std::isfinite(hundredths)) return seconds;
    return std::nearbyint(hundredths) / 100.0f;
}

int SecondsComponent(std::chrono::steady_clock::duration elapsed) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return static_cast<int>(whole % 60);
}

}  // namespace game::play_time
