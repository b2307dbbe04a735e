#pragma once

#include <string>
#include <string_view>

#include "tools/sfxgen/recipe.h"

namespace sfxgen {

// "C4 E4:2 C4+E4+G4:1.5 -:1": notes and chords with a length in beats (1 when
// left out); "-" is a rest. Fills layer.notes and layer.sequenceBeats.
void ParseNoteSequence(std::string_view text, Layer& layer, const std::string& where);

// "k.h.s.h.": one letter per quarter beat (see kDrumLetters), "." a rest;
// blanks and "|" only help reading. Fills layer.hits and layer.sequenceBeats.
void ParseDrumPattern(std::string_view text, Layer& layer, const std::string& where);

void TransposeNotes(Layer& layer, double semitones);

// The frequency of a note name such as "A4" (440) or "C#3"; 0 if not a note.
double NoteFrequency(std::string_view name);

}  // namespace sfxgen
