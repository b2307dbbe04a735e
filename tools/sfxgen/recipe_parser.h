#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/recipe.h"

namespace sfxgen {

// Reads recipes from text; `fileName` only labels error messages. Throws
// RecipeError naming the file and line of the first mistake.
std::vector<Recipe> ParseRecipes(std::string_view text, const std::string& fileName);

// Reads every recipe of one file.
std::vector<Recipe> LoadRecipeFile(const std::filesystem::path& file);

// The drum letters that a "drums" pattern may hold.
inline constexpr std::string_view kDrumLetters = "kshoctrb";

}  // namespace sfxgen
