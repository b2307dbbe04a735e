/*
 * Makes and shapes signals one sample at a time: noise and oscillators produce values, the filter
 * colours them, and the envelope and glide functions turn a time or progress into a level or
 * frequency. Noise, oscillators and filters carry state from sample to sample, so each sound needs
 * its own objects and must call them in sample order. The envelope and glide keep no state and can
 * be asked for any time.
 */
#include "tools/sfxgen/dsp.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sfxgen {

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t value) {
    std::uint64_t z = seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t HashText(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    // Reading bytes as unsigned char keeps the hash the same whether or not the platform's plain
    // char is signed.
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Setting the lowest bit keeps the state off zero, where xorshift would stay forever and give a
// constant.
Noise::Noise(NoiseColor color, std::uint64_t seed) : mColor(color), mState(MixSeed(seed, 1) | 1) {}

double Noise::White() {
    mState ^= mState << 13;
    mState ^= mState >> 7;
    mState ^= mState << 17;
    // The top 53 bits divided by 2^52 span 0 to just under 2, so the result runs from -1 to just
    // under 1.
    return static_cast<double>(mState >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double Noise::Next() {
    double white = White();
    switch (mColor) {
        case NoiseColor::White:
            return white;
        case NoiseColor::Pink:
            mB0 = 0.99765 * mB0 + white * 0.0990460;
            mB1 = 0.96300 * mB1 + white * 0.2965164;
            mB2 = 0.57000 * mB2 + white * 1.0526913;
            return (mB0 + mB1 + mB2 + white * 0.1848) * 0.25;
        case NoiseColor::Brown:
            // The division leaks a little of the sum each step, which holds mBrown within -1 to 1
            // instead of letting it drift away.
            mBrown = (mBrown + 0.02 * white) / 1.02;
            return mBrown * 3.5;
    }
    return white;
}

namespace {

// The polyBLEP correction near a discontinuity at phase 0.
double PolyBlep(double t, double dt) {
    // The correction is -1 right after the wrap, rises to 0 one step later, and climbs from 0 to 1
    // in the last step before it. Subtracted from the saw, it brings both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Next(double frequency, double rate, double phaseOffset) {
    // A step below half a cycle keeps the two correction zones apart and lets one subtraction wrap
    // the phase.
    double dt = std::min(frequency / rate, 0.49);
    double value = 0.0;
    switch (mWave) {
        case Wave::Sine:
            value = std::sin(2.0 * kPi * mPhase + phaseOffset);
            break;
        case Wave::Saw:
            value = 2.0 * mPhase - 1.0 - PolyBlep(mPhase, dt);
            break;
        case Wave::Square: {
            double half = std::fmod(mPhase + 0.5, 1.0);
            value = (mPhase < 0.5 ? 1.0 : -1.0) + PolyBlep(mPhase, dt) - PolyBlep(half, dt);
            break;
        }
        case Wave::Triangle:
            value = 1.0 - 4.0 * std::fabs(mPhase - 0.5);
            break;
    }
    mPhase += dt;
    if (mPhase >= 1.0) mPhase -= 1.0;
    return value;
}

void StateVariableFilter::SetCutoff(double cutoff, double q, double rate) {
    // The tangent blows up at half the sample rate, so the cutoff stays below it.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    double g = std::tan(kPi * cutoff / rate);
    mK = 1.0 / q;
    mA1 = 1.0 / (1.0 + g * (g + mK));
    mA2 = g * mA1;
    mA3 = g * mA2;
}

// Needs SetCutoff first, as the initial coefficients are zero. New coefficients leave mIc1 and
// mIc2 alone, so a sweep continues without a restart.
double StateVariableFilter::Process(double input) {
    double v3 = input - mIc2;
    double v1 = mA1 * mIc1 + mA2 * v3;
    double v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
    mIc1 = 2.0 * v1 - mIc1;
    mIc2 = 2.0 * v2 - mIc2;
    switch (mKind) {
        case FilterKind::Lowpass:
            return v2;
        case FilterKind::Bandpass:
            return v1 * mK;  // a gain of 1 at the centre
        case FilterKind::Highpass:
            return input - mK * v1 - v2;
    }
    return v2;
}

namespace {

// Level while the gate is open.
double GateLevel(const Envelope& env, double time) {
    if (time < env.attack) return time / env.attack;
    time -= env.attack;
    if (time < env.decay) {
        double rest = 1.0 - time / env.decay;
        return env.sustain + (1.0 - env.sustain) * rest * rest;
    }
    return env.sustain;
}

}  // namespace

double EnvelopeLevel(const Envelope& envelope, double gate, double time) {
    if (time < 0.0) return 0.0;
    if (time < gate) return GateLevel(envelope, time);
    double after = time - gate;
    // This test also keeps a zero release from reaching the division below.
    if (after >= envelope.release) return 0.0;
    double rest = 1.0 - after / envelope.release;
    // The fade starts from the level at the gate's close, so a gate shorter than the attack
    // releases from a partial level.
    return GateLevel(envelope, gate) * rest * rest;
}

double Glide(double from, double to, double progress) {
    if (from == to) return from;
    progress = std::clamp(progress, 0.0, 1.0);
    return from * std::pow(to / from, progress);
}

}  // namespace sfxgen
