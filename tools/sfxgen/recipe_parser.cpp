/*
 * Reads recipe text line by line into Recipe values. Each line is split into tokens and wrapped in
 * a Cursor, which the parsing functions share by reference, each taking the words it needs from
 * the front. A "sound" line opens a recipe, and the lines after it change the last recipe in the
 * list. Checks that depend on several lines wait until the next "sound" or the end of the text,
 * because settings may come in varying order. The first mistake throws RecipeError and ends the
 * parse.
 */
#include "tools/sfxgen/recipe_parser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/sfxgen/note_sequence.h"

namespace sfxgen {
namespace {

struct Token {
    std::string text;
    // Keeps quoted text apart from bare words, so a quoted "to" is not taken for the keyword.
    bool quoted = false;
};

// Splits a line at blanks, keeping "quoted text" whole; '#' starts a comment.
std::vector<Token> Tokenize(std::string_view line, const std::string& where) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There are no escapes: the next quote closes the text. Inside quotes '#' is ordinary,
            // which lets a note sequence hold "C#3".
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw RecipeError(where + "unclosed quote");
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            // A '#' also ends a bare word, even without a blank before it; the next pass then sees
            // it as the start of a comment.
            std::size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string_view::npos) end = line.size();
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return tokens;
}

// Walks the tokens of one line, with the line's position for messages.
class Cursor {
  public:
    Cursor(std::vector<Token> tokens, std::string where)
        : mTokens(std::move(tokens)), mWhere(std::move(where)) {}

    bool AtEnd() const { return mNext >= mTokens.size(); }
    const std::string& where() const { return mWhere; }

    [[noreturn]] void Fail(const std::string& message) const {
        throw RecipeError(mWhere + message);
    }

    // Accepts bare and quoted tokens alike; callers that need the difference use Quoted or Take.
    std::string Word() {
        if (AtEnd()) Fail("a word is missing at the end of the line");
        return mTokens[mNext++].text;
    }

    std::string Quoted() {
        if (AtEnd() || !mTokens[mNext].quoted) Fail("expected a \"quoted\" text");
        return mTokens[mNext++].text;
    }

    // Looks ahead without consuming, which is how optional numbers are told from the next keyword.
    bool NextIsNumber() const {
        if (AtEnd() || mTokens[mNext].quoted) return false;
        double value;
        return ParseNumber(mTokens[mNext].text, value);
    }

    double Number() {
        std::string text = Word();
        double value = 0.0;
        if (!ParseNumber(text, value)) Fail("expected a number, found \"" + text + "\"");
        return value;
    }

    // Both bounds are allowed values. The number is already consumed when the range check fails,
    // which does not matter because Fail throws.
    double Number(double min, double max) {
        double value = Number();
        if (value < min || value > max) {
            std::ostringstream message;
            message << "value " << value << " is outside " << min << " to " << max;
            Fail(message.str());
        }
        return value;
    }

    // Consumes `word` if it comes next.
    bool Take(std::string_view word) {
        if (AtEnd() || mTokens[mNext].quoted || mTokens[mNext].text != word) return false;
        ++mNext;
        return true;
    }

  private:
    static bool ParseNumber(const std::string& text, double& value) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // The full token must convert, so "5x" is refused, and isfinite keeps out the "inf" and
        // "nan" that from_chars accepts. Range checks can therefore rely on ordinary comparisons.
        return ec == std::errc() && ptr == end && std::isfinite(value);
    }

    std::vector<Token> mTokens;
    std::string mWhere;
    std::size_t mNext = 0;
};

constexpr double kMaxHz = 20000.0;

Wave ParseWave(Cursor& cursor) {
    std::string word = cursor.Word();
    if (word == "sine") return Wave::Sine;
    if (word == "square") return Wave::Square;
    if (word == "saw") return Wave::Saw;
    if (word == "triangle") return Wave::Triangle;
    cursor.Fail("unknown wave \"" + word + "\" (sine, square, saw, triangle)");
}

NoiseColor ParseColor(Cursor& cursor) {
    std::string word = cursor.Word();
    if (word == "white") return NoiseColor::White;
    if (word == "pink") return NoiseColor::Pink;
    if (word == "brown") return NoiseColor::Brown;
    cursor.Fail("unknown noise \"" + word + "\" (white, pink, brown)");
}

// The optional parts have a fixed order, as in "lowpass 800 to 200 q 1.2". After "q" a "to" is no
// longer looked for here, so ParseModifier would meet it and report an unknown setting.
Filter ParseFilter(Cursor& cursor, FilterKind kind) {
    Filter filter;
    filter.kind = kind;
    filter.q = kind == FilterKind::Bandpass ? 2.0 : 0.707;
    // Sets both ends, so the cutoff stays constant unless "to" follows.
    filter.from = filter.to = cursor.Number(10.0, kMaxHz);
    if (cursor.Take("to")) filter.to = cursor.Number(10.0, kMaxHz);
    if (cursor.Take("q")) filter.q = cursor.Number(0.1, 40.0);
    return filter;
}

Envelope ParseEnvelope(Cursor& cursor) {
    Envelope env;
    env.attack = cursor.Number(0.0, 60.0);
    env.decay = cursor.Number(0.0, 60.0);
    // Two numbers describe a sound that dies away: "env 0.01 0.2" decays to 0 and keeps the
    // default release. A third number is the sustain level and makes the fourth, the release,
    // mandatory. The sustain of 1 in a fresh Envelope thus applies only to layers without "env".
    env.sustain = 0.0;
    if (cursor.NextIsNumber()) {
        env.sustain = cursor.Number(0.0, 1.0);
        env.release = cursor.Number(0.0, 60.0);
    }
    return env;
}

// The keyword must be one of the five that ParseRecipeLine accepts, since the last branch takes
// whatever is left as drums. Wrong words are turned away before this call.
void ParseSource(Cursor& cursor, const std::string& keyword, Layer& layer) {
    if (keyword == "tone") {
        layer.source = Source::Tone;
        layer.wave = ParseWave(cursor);
        layer.frequencyFrom = layer.frequencyTo = cursor.Number(1.0, kMaxHz);
        if (cursor.Take("to")) layer.frequencyTo = cursor.Number(1.0, kMaxHz);
    } else if (keyword == "noise") {
        layer.source = Source::Noise;
        layer.color = ParseColor(cursor);
    } else if (keyword == "babble") {
        layer.source = Source::Babble;
        layer.frequencyFrom = layer.frequencyTo = cursor.Number(40.0, 1000.0);
        layer.syllableRate = cursor.Number(0.5, 20.0);
    } else if (keyword == "notes") {
        layer.source = Source::Notes;
        layer.wave = ParseWave(cursor);
        // The notes are stored before any modifier is read, so a later "octave" on the line has
        // frequencies to transpose.
        ParseNoteSequence(cursor.Quoted(), layer, cursor.where());
    } else {
        layer.source = Source::Drums;
        ParseDrumPattern(cursor.Quoted(), layer, cursor.where());
    }
}

// Reads one setting and its values. Most settings overwrite the earlier value when repeated, while
// filters are appended in the order written and "octave" multiplies the frequencies already there.
void ParseModifier(Cursor& cursor, Layer& layer) {
    std::string word = cursor.Word();
    if (word == "at")
        layer.start = cursor.Number(0.0, 120.0);
    else if (word == "for")
        layer.duration = cursor.Number(0.001, 120.0);
    else if (word == "gain")
        layer.gain = cursor.Number(0.0, 10.0);
    else if (word == "env")
        layer.envelope = ParseEnvelope(cursor);
    else if (word == "lowpass")
        layer.filters.push_back(ParseFilter(cursor, FilterKind::Lowpass));
    else if (word == "highpass")
        layer.filters.push_back(ParseFilter(cursor, FilterKind::Highpass));
    else if (word == "bandpass")
        layer.filters.push_back(ParseFilter(cursor, FilterKind::Bandpass));
    else if (word == "fm") {
        layer.fmRatio = cursor.Number(0.01, 32.0);
        layer.fmIndex = cursor.Number(0.0, 50.0);
    } else if (word == "vibrato") {
        layer.vibratoRate = cursor.Number(0.0, 100.0);
        layer.vibratoCents = cursor.Number(0.0, 2400.0);
    } else if (word == "tremolo") {
        layer.tremoloRate = cursor.Number(0.0, 200.0);
        layer.tremoloDepth = cursor.Number(0.0, 1.0);
    } else if (word == "repeat") {
        // The cast drops a fraction, so 2.9 means 2 repeats; the lower bound of 1 keeps the count
        // from reaching 0.
        layer.repeatCount = static_cast<int>(cursor.Number(1.0, 10000.0));
        layer.repeatEvery = cursor.Number(0.0, 60.0);
    } else if (word == "vary")
        layer.vary = cursor.Number(0.0, 0.9);
    else if (word == "pan")
        layer.pan = cursor.Number(-1.0, 1.0);
    else if (word == "drive")
        layer.drive = cursor.Number(0.0, 50.0);
    else if (word == "seed")
        layer.seed = static_cast<std::uint64_t>(cursor.Number(0.0, 1e15));
    else if (word == "octave")
        TransposeNotes(layer, cursor.Number(-4.0, 4.0) * 12.0);
    else
        cursor.Fail("unknown layer setting \"" + word + "\"");
}

Layer ParseLayer(Cursor& cursor, const std::string& keyword, int line) {
    Layer layer;
    layer.line = line;
    ParseSource(cursor, keyword, layer);
    // Takes settings until the line is used up, so a stray word is reported as an unknown layer
    // setting rather than by the leftover check in ParseRecipeLine.
    while (!cursor.AtEnd())
        ParseModifier(cursor, layer);
    return layer;
}

void ParseLoop(Cursor& cursor, Recipe& recipe) {
    // A bare "loop" fades with the recipe's default time, "loop 0.5" fades over half a second, and
    // "loop fold" takes no number.
    recipe.loop = LoopMode::Fade;
    if (cursor.Take("fold"))
        recipe.loop = LoopMode::Fold;
    else if (cursor.NextIsNumber())
        recipe.loopFade = cursor.Number(0.001, 10.0);
}

// Applies one line inside a recipe. Returns false when the keyword is unknown.
bool ParseRecipeLine(Cursor& cursor, const std::string& keyword, int line, Recipe& recipe,
                     double& beats) {
    if (keyword == "in") {
        // Folders are appended, so several "in" lines add up.
        while (!cursor.AtEnd())
            recipe.folders.push_back(cursor.Word());
    } else if (keyword == "length")
        recipe.length = cursor.Number(0.001, 120.0);
    else if (keyword == "beats")
        beats = cursor.Number(0.25, 1024.0);
    else if (keyword == "tempo")
        recipe.tempo = cursor.Number(20.0, 400.0);
    else if (keyword == "level")
        recipe.level = cursor.Number(0.01, 1.0);
    else if (keyword == "loop")
        ParseLoop(cursor, recipe);
    else if (keyword == "stereo")
        recipe.stereo = true;
    else if (keyword == "rate")
        recipe.rate = static_cast<int>(cursor.Number(8000.0, 96000.0));
    else if (keyword == "echo") {
        recipe.echoDelay = cursor.Number(0.001, 4.0);
        recipe.echoFeedback = cursor.Number(0.0, 0.95);
        recipe.echoMix = cursor.Number(0.0, 1.0);
    } else if (keyword == "tone" || keyword == "noise" || keyword == "babble" ||
               keyword == "notes" || keyword == "drums") {
        recipe.layers.push_back(ParseLayer(cursor, keyword, line));
    } else {
        return false;
    }
    // Shared by the branches above: a setting that leaves words behind is an error, so "tempo 120
    // 90" does not pass unnoticed.
    if (!cursor.AtEnd()) cursor.Fail("unexpected \"" + cursor.Word() + "\" after " + keyword);
    return true;
}

std::string Where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// Runs once a recipe's lines have all been read. Errors about the recipe as a whole point to its
// "sound" line, and the frequency error points to the layer's own line.
void FinishRecipe(Recipe& recipe, double beats) {
    std::string where = Where(recipe.file, recipe.line);
    // Converted only now because "tempo" may come after "beats". At tempo 120, 8 beats last 8 * 60
    // / 120 = 4 seconds. When both are given, beats win over "length", wherever they stand.
    if (beats > 0.0) recipe.length = beats * 60.0 / recipe.tempo;
    if (recipe.folders.empty())
        throw RecipeError(where + "sound \"" + recipe.name + "\" has no \"in\" folder");
    if (recipe.length <= 0.0)
        throw RecipeError(where + "sound \"" + recipe.name + "\" has no length or beats");
    if (recipe.layers.empty())
        throw RecipeError(where + "sound \"" + recipe.name + "\" has no layer");
    for (const Layer& layer : recipe.layers) {
        // Waits for the final rate, as "rate" may follow the layers. At a rate of 8000 a tone must
        // stay below 4000 Hz. Noise and drum layers keep the default 440 and pass even at that
        // lowest rate.
        if (layer.frequencyFrom >= recipe.rate / 2.0 || layer.frequencyTo >= recipe.rate / 2.0)
            throw RecipeError(Where(recipe.file, layer.line) + "tone above half the sample rate");
    }
}

}  // namespace

std::vector<Recipe> ParseRecipes(std::string_view text, const std::string& fileName) {
    std::vector<Recipe> recipes;
    // Belongs to the recipe being read; it is handed to FinishRecipe and must be reset for each
    // new "sound", or the old count would override the next recipe's length.
    double beats = 0.0;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNumber;
        Cursor cursor(Tokenize(line, Where(fileName, lineNumber)), Where(fileName, lineNumber));
        // Blank lines and pure comment lines yield no tokens, but they have been counted, so
        // reported line numbers match the file.
        if (cursor.AtEnd()) continue;
        std::string keyword = cursor.Word();
        if (keyword == "sound") {
            // The previous recipe is checked before push_back, while back() still refers to it.
            if (!recipes.empty()) FinishRecipe(recipes.back(), beats);
            recipes.push_back(Recipe{});
            recipes.back().name = cursor.Quoted();
            recipes.back().file = fileName;
            recipes.back().line = lineNumber;
            beats = 0.0;
            if (!cursor.AtEnd()) cursor.Fail("unexpected \"" + cursor.Word() + "\" after the name");
            continue;
        }
        // Guards the back() call below, which needs at least one recipe.
        if (recipes.empty()) cursor.Fail("\"" + keyword + "\" before the first \"sound\"");
        if (!ParseRecipeLine(cursor, keyword, lineNumber, recipes.back(), beats))
            cursor.Fail("unknown word \"" + keyword + "\"");
    }
    // No further "sound" line closes the last recipe, so it is finished here. Text without recipes
    // returns an empty list.
    if (!recipes.empty()) FinishRecipe(recipes.back(), beats);
    return recipes;
}

std::vector<Recipe> LoadRecipeFile(const std::filesystem::path& file) {
    // Binary mode leaves line ends as they are; Tokenize treats '\r' as a blank, so files with
    // CRLF endings parse the same.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Only the file name, without its folder, goes into the messages and into Recipe::file.
    return ParseRecipes(text.str(), file.filename().string());
}

}  // namespace sfxgen
