/*
 * Turns the text of note sequences and drum patterns into timed events on a Layer. Both parsers
 * walk the text with a running beat position, store an event at that position and then advance it,
 * so a rest is just an advance without an event. The final position becomes the length of the
 * sequence. Bad text throws RecipeError, prefixed with the caller's position string.
 */
#include "tools/sfxgen/note_sequence.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "tools/sfxgen/recipe_parser.h"

namespace sfxgen {
namespace {

int SemitoneOf(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

double ParseBeats(std::string_view text, const std::string& where) {
    double beats = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), beats);
    // The whole text must convert, so "2x" fails. Writing the test as !(beats > 0.0) also rejects
    // NaN, which from_chars can read.
    if (ec != std::errc() || ptr != text.data() + text.size() || !(beats > 0.0) || beats > 256.0)
        throw RecipeError(where + "bad note length \"" + std::string(text) + "\"");
    return beats;
}

std::vector<double> ParseChord(std::string_view text, const std::string& where) {
    std::vector<double> frequencies;
    if (text == "-") return frequencies;
    std::size_t begin = 0;
    // The bound includes text.size() so that "C4+" yields an empty last name, which is then
    // rejected as a bad note.
    while (begin <= text.size()) {
        std::size_t plus = text.find('+', begin);
        std::string_view name =
            text.substr(begin, plus == std::string_view::npos ? plus : plus - begin);
        double frequency = NoteFrequency(name);
        if (frequency <= 0.0) throw RecipeError(where + "bad note \"" + std::string(name) + "\"");
        frequencies.push_back(frequency);
        if (plus == std::string_view::npos) break;
        begin = plus + 1;
    }
    return frequencies;
}

}  // namespace

double NoteFrequency(std::string_view name) {
    if (name.size() < 2 || SemitoneOf(name[0]) < 0) return 0.0;
    int semitone = SemitoneOf(name[0]);
    std::size_t i = 1;
    // An accidental may cross the octave: "Cb4" gives semitone -1 and so the same pitch as "B3".
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (i >= name.size() || ec != std::errc() || ptr != name.data() + name.size()) return 0.0;
    if (octave < 0 || octave > 8) return 0.0;
    // C4 is 60 and A4 is 12 * 5 + 9 = 69, the 440 Hz reference of the next line.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void ParseNoteSequence(std::string_view text, Layer& layer, const std::string& where) {
    std::istringstream words{std::string(text)};
    std::string word;
    double beat = 0.0;
    while (words >> word) {
        std::string_view token = word;
        std::size_t colon = token.find(':');
        double beats =
            colon == std::string_view::npos ? 1.0 : ParseBeats(token.substr(colon + 1), where);
        std::vector<double> chord = ParseChord(token.substr(0, colon), where);
        // A rest adds no note but still takes time: "C4 -:2 E4" puts notes at beats 0 and 3 and
        // ends at 4.
        if (!chord.empty()) layer.notes.push_back(Note{beat, beats, std::move(chord)});
        beat += beats;
    }
    if (beat <= 0.0) throw RecipeError(where + "empty note sequence");
    layer.sequenceBeats = beat;
}

void ParseDrumPattern(std::string_view text, Layer& layer, const std::string& where) {
    double beat = 0.0;
    for (char c : text) {
        if (c == ' ' || c == '|') continue;
        if (c != '.' && kDrumLetters.find(c) == std::string_view::npos)
            throw RecipeError(where + "unknown drum \"" + std::string(1, c) + "\" (" +
                              std::string(kDrumLetters) + " or .)");
        if (c != '.') layer.hits.push_back(DrumHit{beat, c});
        // Rests advance too: "k.h." puts k at 0 and h at 0.5, one beat in all.
        beat += 0.25;
    }
    if (beat <= 0.0) throw RecipeError(where + "empty drum pattern");
    layer.sequenceBeats = beat;
}

void TransposeNotes(Layer& layer, double semitones) {
    // Twelve semitones give a factor of 2. The notes are scaled in place, so repeated calls add
    // up.
    double factor = std::pow(2.0, semitones / 12.0);
    for (Note& note : layer.notes)
        for (double& frequency : note.frequencies)
            frequency *= factor;
}

}  // namespace sfxgen
