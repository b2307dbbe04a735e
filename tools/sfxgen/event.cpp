/*
 * Renders one event to mono samples. For each sample the source gives a raw value, which passes
 * through drive, then the filters in list order, and is then scaled by envelope, tremolo and gain.
 * The source and filter chain keep references to the event's data, so the event must outlive them,
 * and they must be stepped in sample order from 0. Start and pan are not applied here.
 */
#include "tools/sfxgen/event.h"

#include <cmath>
#include <memory>

#include "tools/sfxgen/babble.h"
#include "tools/sfxgen/dsp.h"

namespace sfxgen {
namespace {

// Each update costs a tangent and a power per filter, too much to repeat for every sample.
constexpr int kCoefficientEvery = 16;  // samples between filter cutoff updates

// The raw source of an event: oscillators, noise or a babbling voice.
class EventSource {
  public:
    EventSource(const SoundEvent& event, int rate) : mEvent(event), mRate(rate) {
        // Oscillators and modulator phases share the index of their frequency, so each chord note
        // keeps its own phases.
        for (std::size_t i = 0; i < event.frequencies.size(); ++i)
            mOscillators.emplace_back(event.wave);
        mModulatorPhases.assign(event.frequencies.size(), 0.0);
        if (event.source == Source::Noise)
            mNoise = std::make_unique<Noise>(event.color, event.seed);
        if (event.source == Source::Babble)
            mBabble = std::make_unique<Babble>(event.frequencies.front(), event.syllableRate,
                                               event.gate, event.seed, rate);
        // Scaling by the root of the note count keeps chords near the loudness of one note: four
        // notes are each halved. The list must hold at least one frequency.
        mChordScale = 1.0 / std::sqrt(static_cast<double>(event.frequencies.size()));
    }

    double Next(double time) {
        if (mNoise) return mNoise->Next();
        if (mBabble) return mBabble->Next();
        // Glide clamps its progress, so the pitch holds its final value during the release.
        double bend = Glide(1.0, mEvent.glide, time / mEvent.gate);
        // There are 1200 cents to an octave, so a depth of 100 swings the pitch a semitone either
        // way.
        if (mEvent.vibratoCents > 0.0)
            bend *= std::pow(2.0, mEvent.vibratoCents / 1200.0 *
                                      std::sin(2.0 * kPi * mEvent.vibratoRate * time));
        double sum = 0.0;
        for (std::size_t i = 0; i < mOscillators.size(); ++i) {
            double frequency = mEvent.frequencies[i] * bend;
            double modulation = 0.0;
            if (mEvent.fmIndex > 0.0) {
                modulation = mEvent.fmIndex * std::sin(2.0 * kPi * mModulatorPhases[i]);
                // The modulator follows the bent frequency, which keeps its ratio to the carrier,
                // and so the timbre, steady through glide and vibrato.
                mModulatorPhases[i] =
                    std::fmod(mModulatorPhases[i] + frequency * mEvent.fmRatio / mRate, 1.0);
            }
            sum += mOscillators[i].Next(frequency, mRate, modulation);
        }
        return sum * mChordScale;
    }

  private:
    const SoundEvent& mEvent;
    int mRate;
    std::vector<Oscillator> mOscillators;
    std::vector<double> mModulatorPhases;
    std::unique_ptr<Noise> mNoise;
    std::unique_ptr<Babble> mBabble;
    double mChordScale = 1.0;
};

class FilterChain {
  public:
    FilterChain(const std::vector<Filter>& filters, double gate, int rate)
        : mFilters(filters), mGate(gate), mRate(rate) {
        for (const Filter& filter : filters)
            mStages.emplace_back(filter.kind);
        Update(0.0);
    }

    double Process(long sample, double input) {
        if (sample % kCoefficientEvery == 0) Update(static_cast<double>(sample) / mRate);
        for (StateVariableFilter& stage : mStages)
            input = stage.Process(input);
        return input;
    }

  private:
    void Update(double time) {
        for (std::size_t i = 0; i < mStages.size(); ++i) {
            const Filter& filter = mFilters[i];
            mStages[i].SetCutoff(Glide(filter.from, filter.to, time / mGate), filter.q, mRate);
        }
    }

    const std::vector<Filter>& mFilters;
    std::vector<StateVariableFilter> mStages;
    double mGate;
    int mRate;
};

double Drive(double value, double drive) {
    if (drive <= 0.0) return value;
    // The divisor maps an input of 1 back to 1, so more drive adds harmonics without lowering
    // full-scale peaks.
    return std::tanh(value * (1.0 + drive)) / std::tanh(1.0 + drive);
}

double Tremolo(const SoundEvent& event, double time) {
    if (event.tremoloDepth <= 0.0) return 1.0;
    // Starts at full level and dips to 1 - depth half a tremolo period later; it never boosts.
    return 1.0 - event.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * event.tremoloRate * time));
}

}  // namespace

std::vector<float> RenderEvent(const SoundEvent& event, int rate) {
    // Rounds up to cover the whole release: a gate of 0.25 and a release of 0.125 at 8000 samples
    // a second give 3000. A negative length gives an empty result.
    auto count = static_cast<long>(std::ceil((event.gate + event.envelope.release) * rate));
    std::vector<float> out(static_cast<std::size_t>(count > 0 ? count : 0));
    EventSource source(event, rate);
    FilterChain filters(event.filters, event.gate, rate);
    for (long i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / rate;
        // Drive first, so the filters smooth the edges it adds.
        double value = filters.Process(i, Drive(source.Next(time), event.drive));
        // Coming after the filters, the envelope also fades their ringing, so the event ends
        // quietly.
        value *= EnvelopeLevel(event.envelope, event.gate, time) * Tremolo(event, time);
        out[static_cast<std::size_t>(i)] = static_cast<float>(value * event.gain);
    }
    return out;
}

}  // namespace sfxgen
