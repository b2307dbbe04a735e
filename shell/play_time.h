#pragma once

#include <chrono>

namespace game::play_time {

// Rounds to hundredths in single precision, ties to even on the product with
// 100: 0.125 gives 0.12, 0.375 gives 0.38, 12.345 (1234.5 as a float) 12.34.
// Always finite: an overflowed total stays at the largest float, NaN gives 0.
float RoundToHundredths(float seconds);

// The seconds component of an elapsed clock time (0 to 59; whole minutes
// dropped, so 61 s gives 1).
int SecondsComponent(std::chrono::steady_clock::duration elapsed);

}  // namespace game::play_time
