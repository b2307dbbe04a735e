#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A sound recipe: a few layered generators rendered into one clip.
namespace sfxgen {

enum class Wave { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink, Brown };
enum class FilterKind { Lowpass, Highpass, Bandpass };
enum class Source { Tone, Noise, Babble, Notes, Drums };

// Attack, decay to the sustain level, hold while the gate is open, release.
struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
};

// A filter whose cutoff glides exponentially from `from` to `to` over the gate.
struct Filter {
    FilterKind kind = FilterKind::Lowpass;
    double from = 1000.0;
    double to = 1000.0;
    double q = 0.707;
};

// One note or chord of a sequence, in beats.
struct Note {
    double startBeat = 0.0;
    double beats = 1.0;
    std::vector<double> frequencies;
};

// One drum hit of a pattern, in beats; `kind` is the pattern letter.
struct DrumHit {
    double startBeat = 0.0;
    char kind = 'k';
};

struct Layer {
    Source source = Source::Tone;
    int line = 0;
    // tone and notes
    Wave wave = Wave::Sine;
    double frequencyFrom = 440.0;
    double frequencyTo = 440.0;
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double vibratoRate = 0.0;
    double vibratoCents = 0.0;
    // noise
    NoiseColor color = NoiseColor::White;
    // babble: a voice's pitch and syllables per second
    double syllableRate = 6.0;
    // notes and drums
    std::vector<Note> notes;
    std::vector<DrumHit> hits;
    double sequenceBeats = 0.0;
    // shared
    double start = 0.0;
    double duration = -1.0;  // below 0: to the end of the clip
    double gain = 1.0;
    Envelope envelope;
    std::vector<Filter> filters;
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0;
    double drive = 0.0;
    double pan = 0.0;
    int repeatCount = 1;
    double repeatEvery = 0.0;
    double vary = 0.0;  // per event, a random pitch and cutoff change up to this share
    std::uint64_t seed = 0;
};

enum class LoopMode { None, Fade, Fold };

struct Recipe {
    std::string name;
    std::vector<std::string> folders;  // "." is the top of the clip root
    std::string file;
    int line = 0;
    double length = 0.0;  // seconds
    double tempo = 120.0;
    double level = 0.7;  // peak after normalising
    LoopMode loop = LoopMode::None;
    double loopFade = 0.25;
    bool stereo = false;
    int rate = 48000;
    double echoDelay = 0.0;
    double echoFeedback = 0.0;
    double echoMix = 0.0;
    std::vector<Layer> layers;
};

// A mistake in a recipe file; the message starts with "file:line: ".
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace sfxgen
