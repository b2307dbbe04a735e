#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxgen/dsp.h"

namespace sfxgen {

// Gibberish speech: syllables of a buzzing voice through two vowel formants,
// with a falling sentence melody. Makes murmurs and cartoon talk.
class Babble {
  public:
    Babble(double pitch, double syllablesPerSecond, double length, std::uint64_t seed, int rate);
    double Next();

  private:
    struct Syllable {
        double start, end;
        double pitch;
        double formant1, formant2;
    };

    const Syllable* SyllableAt(double time);

    std::vector<Syllable> mSyllables;
    std::size_t mCurrent = 0;
    double mLength;
    int mRate;
    long mSample = 0;
    Oscillator mVoice{Wave::Saw};
    Noise mBreath;
    StateVariableFilter mFormant1{FilterKind::Bandpass};
    StateVariableFilter mFormant2{FilterKind::Bandpass};
    double mF1 = 500.0, mF2 = 1500.0;
};

}  // namespace sfxgen
