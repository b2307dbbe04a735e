// The game's own recipes, rendered as the build renders them: loops that join
// without a swell, music that lasts, and one-shot music that ends by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sfxgen/generate.h"
#include "tools/sfxgen/recipe_parser.h"
#include "tools/sfxgen/render.h"

namespace {

namespace fs = std::filesystem;
using sfxgen::LoopMode;
using sfxgen::Recipe;
using sfxgen::Rendered;

std::vector<Recipe> ShippedRecipes() {
    std::vector<Recipe> recipes;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(VEVO_SOUND_RECIPES))
        if (entry.path().extension() == ".sfx") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        for (Recipe& recipe : sfxgen::LoadRecipeFile(file))
            recipes.push_back(std::move(recipe));
    return recipes;
}

bool MakesMusic(const Recipe& recipe) {
    return recipe.name == "background_music" || recipe.name == "end_music";
}

std::string Where(const Recipe& recipe) {
    return recipe.file + ":" + std::to_string(recipe.line) + " " + recipe.name;
}

// Mean power of frames [from, to), every channel.
double Power(const Rendered& sound, long from, long to) {
    double sum = 0.0;
    for (long i = from; i < to; ++i)
        for (int ch = 0; ch < sound.channels; ++ch) {
            double s = sound.samples[static_cast<std::size_t>(i * sound.channels + ch)];
            sum += s * s;
        }
    return sum / static_cast<double>((to - from) * sound.channels);
}

double Db(double powerRatio) {
    return 10.0 * std::log10(powerRatio);
}

// A cross-faded loop's start holds its own start blended with what was
// rendered past its end. Measured against the same material unblended, the
// blend must sound as loud as the rest of the loop: no swell, no dip, once
// per cycle.
TEST(ShippedSounds, CrossFadedLoopsKeepTheirLevelOverTheWrap) {
    int loops = 0;
    for (const Recipe& recipe : ShippedRecipes()) {
        if (recipe.loop != LoopMode::Fade) continue;
        ++loops;
        Rendered looped = sfxgen::RenderRecipe(recipe);
        Recipe plain = recipe;
        plain.loop = LoopMode::None;
        plain.length = recipe.length + recipe.loopFade;
        Rendered raw = sfxgen::RenderRecipe(plain);

        long length = looped.frames();
        auto fade = static_cast<long>(std::llround(recipe.loopFade * recipe.rate));
        long endFade = static_cast<long>(0.005 * recipe.rate) + 1;  // the one-shot's last fade
        double wrap = Power(looped, 0, fade) / Power(looped, fade, length);
        double material = 0.5 *
                          (Power(raw, 0, fade) + Power(raw, length, length + fade - endFade)) /
                          Power(raw, fade, length);
        EXPECT_LT(std::fabs(Db(wrap) - Db(material)), 0.5) << Where(recipe);
    }
    EXPECT_GT(loops, 10);
}

TEST(ShippedSounds, MusicLoopsLastHalfAMinute) {
    for (const Recipe& recipe : ShippedRecipes()) {
        if (recipe.name != "background_music" || recipe.loop == LoopMode::None) continue;
        EXPECT_GE(recipe.length, 30.0) << Where(recipe);
    }
}

// Music played once (the park's, the credits song) is rendered once, not as a
// loop, and dies away in its own release before the file ends.
TEST(ShippedSounds, OneShotMusicEndsInItsOwnRelease) {
    int songs = 0;
    for (const Recipe& recipe : ShippedRecipes()) {
        if (!MakesMusic(recipe) || recipe.loop != LoopMode::None) continue;
        ++songs;
        Rendered song = sfxgen::RenderRecipe(recipe);
        long frames = song.frames();
        long second = song.rate;
        double body = Power(song, 0, frames - 3 * second);
        double lastChord = Power(song, frames - 6 * second, frames - 3 * second);
        // Before the last 5 ms, which every one-shot fades.
        double end = Power(song, frames - second / 10, frames - second / 200);
        EXPECT_GT(Db(lastChord / body), -12.0) << Where(recipe) << ": a closing chord";
        EXPECT_LT(Db(end / body), -40.0) << Where(recipe) << ": cut, not ended";
    }
    EXPECT_EQ(songs, 2);
}

}  // namespace
