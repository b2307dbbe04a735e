/*
 * Expands a layer into timed events. Each starts from the layer's shared settings, then gets its
 * own start, gate and seed and a small random variation; notes and drum hits are placed by beat
 * and their sequence is repeated until the layer ends. Seeds derive from the recipe name, layer
 * seed, layer index and event number, so a rebuild gives the same events while neighbours differ.
 */
#include "tools/sfxgen/layer_events.h"

#include <cmath>

#include "tools/sfxgen/drum_kit.h"
#include "tools/sfxgen/dsp.h"

namespace sfxgen {
namespace {

// The settings every event of a layer shares.
SoundEvent BaseEvent(const Layer& layer, std::uint64_t seed) {
    SoundEvent event;
    event.source = layer.source == Source::Notes ? Source::Tone : layer.source;
    event.wave = layer.wave;
    event.frequencies = {layer.frequencyFrom};
    // Stored as a ratio, so a layer falling from 200 to 100 gives 0.5, and notes that replace the
    // frequencies still fall by an octave.
    event.glide = layer.frequencyTo / layer.frequencyFrom;
    event.fmRatio = layer.fmRatio;
    event.fmIndex = layer.fmIndex;
    event.vibratoRate = layer.vibratoRate;
    event.vibratoCents = layer.vibratoCents;
    event.color = layer.color;
    event.syllableRate = layer.syllableRate;
    event.envelope = layer.envelope;
    event.filters = layer.filters;
    event.tremoloRate = layer.tremoloRate;
    event.tremoloDepth = layer.tremoloDepth;
    event.drive = layer.drive;
    event.gain = layer.gain;
    event.pan = layer.pan;
    event.seed = seed;
    return event;
}

// Shifts pitch and cutoffs by a random share up to `vary`, the same on every run.
void Vary(SoundEvent& event, double vary) {
    if (vary <= 0.0) return;
    // A seed of its own keeps these draws apart from the noise the event will play.
    Noise dice(NoiseColor::White, MixSeed(event.seed, 5));
    // One factor for all frequencies and cutoffs keeps chord intervals and the filter's place
    // relative to the pitch. A vary of 0.1 gives 0.9 to 1.1.
    double factor = 1.0 + vary * dice.White();
    for (double& frequency : event.frequencies)
        frequency *= factor;
    for (Filter& filter : event.filters) {
        filter.from *= factor;
        filter.to *= factor;
    }
    // Variation only lowers the gain, by at most 3 percent for a vary of 0.1.
    event.gain *= 1.0 - 0.3 * vary * (0.5 + 0.5 * dice.White());
}

double LayerEnd(const Layer& layer, double span) {
    return layer.duration > 0.0 ? std::min(span, layer.start + layer.duration) : span;
}

std::vector<SoundEvent> RepeatedEvents(const Layer& layer, std::uint64_t seed, double span) {
    std::vector<SoundEvent> events;
    for (int k = 0; k < layer.repeatCount; ++k) {
        SoundEvent event = BaseEvent(layer, MixSeed(seed, static_cast<std::uint64_t>(k)));
        event.start = layer.start + k * layer.repeatEvery;
        if (event.start >= span) break;
        // An explicit duration wins; otherwise repeats last until the next one starts, and a
        // single event fills the rest of the span, such as 1.5 seconds from 0.5 in a span of 2.
        if (layer.duration > 0.0)
            event.gate = layer.duration;
        else if (layer.repeatCount > 1)
            event.gate = layer.repeatEvery;
        else
            event.gate = span - event.start;
        Vary(event, layer.vary);
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<SoundEvent> NoteEvents(const Recipe& recipe, const Layer& layer, std::uint64_t seed,
                                   double span) {
    std::vector<SoundEvent> events;
    double beat = 60.0 / recipe.tempo;
    double end = LayerEnd(layer, span);
    double cycle = layer.sequenceBeats * beat;
    std::uint64_t index = 0;
    // Repeated addition gathers rounding error; the small margin stops a pass from starting a hair
    // before the end. The cycle must be positive for the loop to advance.
    for (double from = layer.start; from < end - 1e-9; from += cycle) {
        for (const Note& note : layer.notes) {
            double start = from + note.startBeat * beat;
            // Leaving at the first late note relies on the notes being in order of start beat.
            if (start >= end - 1e-9) break;
            // The index runs on across passes, so a repeated note gets a new variation each time.
            SoundEvent event = BaseEvent(layer, MixSeed(seed, index++));
            event.frequencies = note.frequencies;
            event.start = start;
            // The last note is cut at the layer's end, though its release still sounds after it.
            event.gate = std::min(note.beats * beat, end - start);
            Vary(event, layer.vary);
            events.push_back(std::move(event));
        }
    }
    return events;
}

std::vector<SoundEvent> DrumEvents(const Recipe& recipe, const Layer& layer, std::uint64_t seed,
                                   double span) {
    std::vector<SoundEvent> events;
    double beat = 60.0 / recipe.tempo;
    double end = LayerEnd(layer, span);
    double cycle = layer.sequenceBeats * beat;
    std::uint64_t index = 0;
    for (double from = layer.start; from < end - 1e-9; from += cycle) {
        for (const DrumHit& hit : layer.hits) {
            double start = from + hit.startBeat * beat;
            if (start >= end - 1e-9) break;
            for (SoundEvent& sound : DrumSounds(hit.kind, start, MixSeed(seed, index++))) {
                // Multiplying keeps the balance between the sounds of one hit.
                sound.gain *= layer.gain;
                sound.pan = layer.pan;
                // The layer's filters run after the drum's own, and are added before Vary so that
                // their cutoffs shift too.
                sound.filters.insert(sound.filters.end(), layer.filters.begin(),
                                     layer.filters.end());
                Vary(sound, layer.vary);
                events.push_back(std::move(sound));
            }
        }
    }
    return events;
}

}  // namespace

std::vector<SoundEvent> LayerEvents(const Recipe& recipe, const Layer& layer, int layerIndex,
                                    double span) {
    std::uint64_t seed =
        MixSeed(HashText(recipe.name) ^ layer.seed, static_cast<std::uint64_t>(layerIndex));
    if (layer.source == Source::Notes) return NoteEvents(recipe, layer, seed, span);
    if (layer.source == Source::Drums) return DrumEvents(recipe, layer, seed, span);
    return RepeatedEvents(layer, seed, span);
}

}  // namespace sfxgen
