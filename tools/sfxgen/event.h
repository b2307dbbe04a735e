#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxgen/recipe.h"

namespace sfxgen {

// One sounding event (a note, a hit, one repeat of a layer) ready to render.
struct SoundEvent {
    Source source = Source::Tone;  // Tone, Noise or Babble
    Wave wave = Wave::Sine;
    std::vector<double> frequencies{440.0};  // several for a chord
    double glide = 1.0;                      // frequency ratio reached at the gate's end
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double vibratoRate = 0.0;
    double vibratoCents = 0.0;
    NoiseColor color = NoiseColor::White;
    double syllableRate = 6.0;
    Envelope envelope;
    double gate = 0.1;  // seconds the event is held before its release
    std::vector<Filter> filters;
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0;
    double drive = 0.0;
    double gain = 1.0;
    double pan = 0.0;
    double start = 0.0;  // seconds into the clip
    std::uint64_t seed = 0;
};

// The event's mono samples from its start to the end of its release.
std::vector<float> RenderEvent(const SoundEvent& event, int rate);

}  // namespace sfxgen
