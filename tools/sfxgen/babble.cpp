/*
 * Generates speech-like babble one sample at a time. The constructor lays out a list of syllables
 * with pauses from seeded noise, and Next() walks through it, sending a pitched voice with some
 * breath through two formant filters. The cursor into the list only moves forward, so samples come
 * strictly in order.
 */
#include "tools/sfxgen/babble.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfxgen {
namespace {

struct Vowel {
    double formant1, formant2;
};

// a, e, i, o, u, and the murmured "uh".
constexpr std::array<Vowel, 6> kVowels = {
    {{730, 1090}, {530, 1840}, {300, 2250}, {570, 840}, {320, 900}, {500, 1400}}};

}  // namespace

Babble::Babble(double pitch, double syllablesPerSecond, double length, std::uint64_t seed, int rate)
    : mLength(length), mRate(rate), mBreath(NoiseColor::White, seed) {
    // A second generator with its own seed, so the number of draws made for the layout does not
    // shift the breath noise.
    Noise dice(NoiseColor::White, MixSeed(seed, 77));
    double mean = 1.0 / syllablesPerSecond;
    double time = 0.0;
    while (time < length) {
        // With White() between -1 and 1, a span is 0.7 to 1.3 times the mean: at 5 syllables per
        // second, 0.14 to 0.26 s.
        double span = mean * (0.7 + 0.6 * (dice.White() * 0.5 + 0.5));
        bool pause = !mSyllables.empty() && dice.White() > 0.7;
        if (!pause) {
            // The factor 5.999 keeps the index within 0 to 5 even when the draw is exactly 1.
            const Vowel& vowel =
                kVowels[static_cast<std::size_t>((dice.White() * 0.5 + 0.5) * 5.999)];
            double lift = 1.0 + 0.18 * dice.White();
            // Sound fills 85% of the span, which leaves a short gap before the next syllable.
            mSyllables.push_back({time, std::min(time + span * 0.85, length), pitch * lift,
                                  vowel.formant1, vowel.formant2});
        }
        time += span;
    }
    mFormant1.SetCutoff(mF1, 6.0, mRate);
    mFormant2.SetCutoff(mF2, 8.0, mRate);
}

const Babble::Syllable* Babble::SyllableAt(double time) {
    while (mCurrent < mSyllables.size() && mSyllables[mCurrent].end <= time)
        ++mCurrent;
    // Null means silence: a gap, a pause, or the time after the last syllable.
    if (mCurrent >= mSyllables.size() || mSyllables[mCurrent].start > time) return nullptr;
    return &mSyllables[mCurrent];
}

double Babble::Next() {
    double time = static_cast<double>(mSample++) / mRate;
    const Syllable* syllable = SyllableAt(time);
    if (!syllable) return 0.0;
    double into = time - syllable->start;
    double left = syllable->end - time;
    // Fades in over 20 ms and out over 40 ms to avoid clicks; 10 ms into a syllable the level is
    // 0.5.
    double level = std::min({1.0, into / 0.02, left / 0.04});
    // The sentence falls in pitch towards its end; each syllable bends down.
    double melody = 1.0 - 0.15 * (time / mLength) - 0.06 * into / (syllable->end - syllable->start);
    // Every 32 samples the formants move a quarter of the way to the vowel, for example from 300
    // to 407.5 towards 730, so vowels glide into each other.
    if ((mSample & 31) == 0) {
        mF1 += (syllable->formant1 - mF1) * 0.25;
        mF2 += (syllable->formant2 - mF2) * 0.25;
        mFormant1.SetCutoff(mF1, 6.0, mRate);
        mFormant2.SetCutoff(mF2, 8.0, mRate);
    }
    double source = mVoice.Next(syllable->pitch * melody, mRate) + 0.15 * mBreath.White();
    return level * (mFormant1.Process(source) + 0.6 * mFormant2.Process(source));
}

}  // namespace sfxgen
