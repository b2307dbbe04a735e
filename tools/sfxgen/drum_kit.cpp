/*
 * Builds a drum hit from short tones and filtered noise bursts, each with its own decay and gain.
 * The letter picks the mix, and two lambdas append to one shared list, so the order of their calls
 * fixes both the order of the events and the noise seeds. The events hold settings only;
 * RenderEvent makes the samples.
 */
#include "tools/sfxgen/drum_kit.h"

#include "tools/sfxgen/dsp.h"

namespace sfxgen {
namespace {

SoundEvent Hit(Source source, double start, double gate, Envelope envelope, double gain) {
    SoundEvent event;
    event.source = source;
    event.start = start;
    event.gate = gate;
    event.envelope = envelope;
    event.gain = gain;
    return event;
}

}  // namespace

std::vector<SoundEvent> DrumSounds(char kind, double start, std::uint64_t seed) {
    std::vector<SoundEvent> sounds;
    auto tone = [&](double from, double to, double decay, double gain, Wave wave) {
        // The gate equals the decay, but the attack uses its first millisecond, so a little level
        // is left at the close: (1/6) squared, or 0.028, for a decay of 0.006. The release fades
        // that out.
        SoundEvent e = Hit(Source::Tone, start, decay, Envelope{0.001, decay, 0.0, 0.005}, gain);
        e.wave = wave;
        e.frequencies = {from};
        e.glide = to / from;
        sounds.push_back(e);
    };
    auto noise = [&](FilterKind kind, double cutoff, double q, double decay, double gain) {
        SoundEvent e = Hit(Source::Noise, start, decay, Envelope{0.001, decay, 0.0, 0.005}, gain);
        e.filters = {Filter{kind, cutoff, cutoff, q}};
        // The running count gives each noise of a hit its own seed; with equal seeds the clap's
        // bursts would be identical.
        e.seed = MixSeed(seed, sounds.size());
        sounds.push_back(e);
    };
    switch (kind) {
        case 'k':
            tone(160, 45, 0.3, 1.0, Wave::Sine);
            noise(FilterKind::Lowpass, 3000, 0.7, 0.006, 0.3);
            break;
        case 's':
            noise(FilterKind::Bandpass, 2500, 0.7, 0.16, 0.8);
            tone(200, 160, 0.08, 0.5, Wave::Triangle);
            break;
        case 'h':
            noise(FilterKind::Highpass, 7500, 0.7, 0.035, 0.45);
            break;
        case 'o':
            noise(FilterKind::Highpass, 6500, 0.7, 0.22, 0.35);
            break;
        case 'c':
            for (int burst = 0; burst < 3; ++burst) {
                noise(FilterKind::Bandpass, 1400, 1.2, 0.012, 0.7);
                // The bursts start 0, 11 and 22 ms into the clap, and the tail follows at 33 ms.
                sounds.back().start += burst * 0.011;
            }
            noise(FilterKind::Bandpass, 1400, 1.2, 0.14, 0.6);
            sounds.back().start += 0.033;
            break;
        case 't':
            tone(190, 110, 0.28, 0.9, Wave::Sine);
            break;
        case 'r':
            noise(FilterKind::Bandpass, 3200, 4.0, 0.02, 0.6);
            tone(1700, 1650, 0.015, 0.4, Wave::Triangle);
            break;
        case 'b':
            noise(FilterKind::Bandpass, 5500, 1.5, 0.05, 0.35);
            break;
        default:
            break;
    }
    return sounds;
}

}  // namespace sfxgen
