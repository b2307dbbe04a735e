#pragma once

#include <cstdint>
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
    static void Seed(std::uint32_t seed) { Shared().Seed(seed); }
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    // A generator seeded from the clock's millisecond ticks.
    static RandomGenerator ClockSeeded();
};

}  // namespace engine
