#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sfxgen {

struct GenerateOptions {
    std::filesystem::path recipes;   // the *.sfx files
    std::filesystem::path recorded;  // recorded/<Folder>/<clip>.wav|ogg|flac; may be missing
    std::filesystem::path output;    // the clip root
    std::string only;  // when set: just this clip name or recipe file, no checks or clean-up
    int threads = 0;   // 0: one per core
};

struct GenerateReport {
    int generated = 0;
    int copied = 0;
    int removed = 0;  // stale files of earlier runs
};

// Renders every recipe into output/<Folder>/<clip>.wav, copying a recording of
// the same folder and name instead where there is one, and removes audio files
// that no recipe or recording makes any more. Throws RecipeError for a mistake
// in a recipe, a clip made twice, or a catalogue clip that nothing makes.
GenerateReport Generate(const GenerateOptions& options);

}  // namespace sfxgen
