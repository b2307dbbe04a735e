#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// A small seedable generator. The game's shared one is Random::Shared().
class RandomGenerator {
  public:
    explicit RandomGenerator(std::uint32_t seed = 5489u) : mEngine(seed) {}
    void Seed(std::uint32_t seed) { mEngine.seed(seed); }
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937 mEngine;
};

class Random {
  public:
    // The shared generator that every random draw of the screens uses.
    static RandomGenerator& Shared();
    // Seeds the shared generator, with the fixed seed instead when one is set.
    static void Seed(std::uint32_t seed);
    // A seed from the command line takes the place of every later Seed(), so
    // that a replay draws the same numbers as its recording.
    static void SetFixedSeed(std::optional<std::uint32_t> seed);
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    // A generator seeded from the clock's millisecond ticks.
    static RandomGenerator ClockSeeded();
};

}  // namespace engine
