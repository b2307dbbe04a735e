/*
 * Draws uniform numbers from a Mersenne Twister, and holds one shared generator together with an
 * optional fixed seed that overrides the seeds passed to Random::Seed.
 */
#include "engine/random/random.h"

#include <chrono>
#include <cmath>

namespace engine {

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(mEngine);
}

float RandomGenerator::Range(float min, float max) {
    // Written this way round, the test also returns min when a bound is NaN.
    if (!(max > min)) return min;
    // Draw on a closed grid so that both ends can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 2^24 exactly, so t is exact: a draw of 2^23 gives 0.5, and
    // Range(2, 4) returns 3.
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    float t = static_cast<float>(dist(mEngine)) / static_cast<float>(kSteps);
    return std::fma(t, max - min, min);
}

namespace {
std::optional<std::uint32_t>& FixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Shared().Seed(FixedSeed().value_or(seed));
}

void Random::SetFixedSeed(std::optional<std::uint32_t> seed) {
    FixedSeed() = seed;
    if (seed) Shared().Seed(*seed);
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

RandomGenerator Random::ClockSeeded() {
    auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    // Only the low 32 bits are kept; two calls within the same millisecond give equal generators.
    return RandomGenerator(static_cast<std::uint32_t>(ticks));
}

}  // namespace engine
