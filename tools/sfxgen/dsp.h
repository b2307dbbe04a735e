#pragma once

#include <cstdint>

#include "tools/sfxgen/recipe.h"

// Small signal blocks. Every one is deterministic: the same settings and seed
// give the same samples on every machine.
namespace sfxgen {

inline constexpr double kPi = 3.14159265358979323846;

// White noise from a 64-bit xorshift; pink and brown are filtered from it.
class Noise {
  public:
    Noise(NoiseColor color, std::uint64_t seed);
    double Next();
    // Uniform in [-1, 1].
    double White();

  private:
    NoiseColor mColor;
    std::uint64_t mState;
    double mB0 = 0, mB1 = 0, mB2 = 0, mBrown = 0;
};

// A band-limited oscillator (polyBLEP edges for square and saw).
class Oscillator {
  public:
    explicit Oscillator(Wave wave) : mWave(wave) {}
    // One sample at `frequency`; `phaseOffset` (radians) adds phase modulation.
    double Next(double frequency, double rate, double phaseOffset = 0.0);

  private:
    Wave mWave;
    double mPhase = 0.0;  // 0..1
};

// A state-variable filter (trapezoidal), stable under fast cutoff sweeps.
class StateVariableFilter {
  public:
    explicit StateVariableFilter(FilterKind kind) : mKind(kind) {}
    void SetCutoff(double cutoff, double q, double rate);
    double Process(double input);

  private:
    FilterKind mKind;
    double mA1 = 0, mA2 = 0, mA3 = 0, mK = 1;
    double mIc1 = 0, mIc2 = 0;
};

// The envelope's level at `time` seconds after the event started, for a gate
// open `gate` seconds. Zero from gate + release on.
double EnvelopeLevel(const Envelope& envelope, double gate, double time);

// Exponential glide from `from` to `to` as `progress` goes 0..1.
double Glide(double from, double to, double progress);

// A seed made from text and numbers, for noise that differs per layer and event.
std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t value);
std::uint64_t HashText(const std::string& text);

}  // namespace sfxgen
