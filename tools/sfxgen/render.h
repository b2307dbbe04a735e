#pragma once

#include <vector>

#include "tools/sfxgen/recipe.h"

namespace sfxgen {

struct Rendered {
    int channels = 1;
    int rate = 48000;
    std::vector<float> samples;  // interleaved
    long frames() const { return static_cast<long>(samples.size()) / channels; }
};

// Renders a recipe: its layers mixed, echoed, freed of DC offset, made to loop
// when asked, faded at the end otherwise, and scaled to the recipe's level.
// Throws RecipeError for a recipe that renders silence.
Rendered RenderRecipe(const Recipe& recipe);

}  // namespace sfxgen
