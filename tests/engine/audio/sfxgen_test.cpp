/*
 * Checks the sound generator from recipe text to clips on disk, and then the clips the build has
 * made. Small recipes in strings go through the parser and the renderer; whole runs of Generate
 * work in a temporary folder against the full sound catalogue, which has to be covered without
 * gaps or duplicates. The last fixture points the clip loader at the built folders and checks
 * presence, loudness and length. It ends by mixing one music clip into a file by simulated time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "audio/sound_catalogue.h"
#include "audio_test_files.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_clock.h"
#include "engine/audio/resources.h"
#include "engine/audio/wav_writer.h"
#include "tools/sfxgen/generate.h"
#include "tools/sfxgen/recipe_parser.h"
#include "tools/sfxgen/render.h"

namespace {

namespace fs = std::filesystem;
using audio_testing::TempFolder;
using sfxgen::ParseRecipes;
using sfxgen::RecipeError;

// Returns an empty string when the text parses, so a mistake that goes unnoticed fails the
// comparison with the expected message. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        ParseRecipes(text, "test.sfx");
    } catch (const RecipeError& error) {
        return error.what();
    }
    return "";
}

TEST(SoundRecipes, ReadsBlocksLayersAndSettings) {
    auto recipes = ParseRecipes(R"(# two sounds
sound "Jump (random)-01"
  in FroggerScreen Screen9
  length 0.5
  tone saw 200 to 400 at 0.1 for 0.2 env 0.01 0.1 0.5 0.05 lowpass 800 to 2000 q 3 gain 0.5
  noise pink repeat 4 0.1 vary 0.2

sound "background_music"
  in .
  tempo 90
  beats 12
  loop fold
  stereo
  notes sine "C4+E4:2 -:1 G4:0.5"
)",
                                "test.sfx");
    ASSERT_EQ(recipes.size(), 2u);
    const sfxgen::Recipe& jump = recipes[0];
    EXPECT_EQ(jump.name, "Jump (random)-01");
    EXPECT_EQ(jump.folders, (std::vector<std::string>{"FroggerScreen", "Screen9"}));
    EXPECT_EQ(jump.line, 2);
    ASSERT_EQ(jump.layers.size(), 2u);
    const sfxgen::Layer& tone = jump.layers[0];
    EXPECT_EQ(tone.wave, sfxgen::Wave::Saw);
    // The end of the sweep written as "200 to 400".
    EXPECT_EQ(tone.frequencyTo, 400.0);
    EXPECT_EQ(tone.start, 0.1);
    // The third of the four numbers after "env".
    EXPECT_EQ(tone.envelope.sustain, 0.5);
    ASSERT_EQ(tone.filters.size(), 1u);
    EXPECT_EQ(tone.filters[0].to, 2000.0);
    EXPECT_EQ(tone.filters[0].q, 3.0);
    EXPECT_EQ(jump.layers[1].repeatCount, 4);

    const sfxgen::Recipe& music = recipes[1];
    EXPECT_DOUBLE_EQ(music.length, 8.0);  // 12 beats at 90 a minute
    EXPECT_EQ(music.loop, sfxgen::LoopMode::Fold);
    EXPECT_TRUE(music.stereo);
    // Three entries are written but the rest "-:1" yields no note. It still takes up its beat, as
    // the start of the next note shows.
    ASSERT_EQ(music.layers[0].notes.size(), 2u);
    EXPECT_EQ(music.layers[0].notes[0].frequencies.size(), 2u);
    // E4 in equal temperament with A4 at 440 Hz, seven semitones above... below it by five: 440 /
    // 2^(5/12) is about 329.63.
    EXPECT_NEAR(music.layers[0].notes[0].frequencies[1], 329.63, 0.01);
    // The chord lasts 2 beats and the rest 1, so G4 begins at beat 3. Its half beat brings the
    // whole sequence to 3.5.
    EXPECT_EQ(music.layers[0].notes[1].startBeat, 3.0);
    EXPECT_EQ(music.layers[0].sequenceBeats, 3.5);
}

TEST(SoundRecipes, MistakesNameTheirFileAndLine) {
    const std::string head = "sound \"x\"\n  in General\n  length 1\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Mistakes within a line name that line, while something missing from a block names the line
    // of its "sound", here 1. In the rate case half of 8000 is 4000, so a 5000 Hz tone is refused.
    for (const Case& c : std::vector<Case>{
             {"length 1\n", "test.sfx:1: \"length\" before the first \"sound\""},
             {"sound \"x\n", "test.sfx:1: unclosed quote"},
             {head + "  tone sine 440 wobble 3\n", "test.sfx:4: unknown layer setting \"wobble\""},
             {head + "  tone sine -5\n", "test.sfx:4: value -5 is outside"},
             {head + "  tone sine abc\n", "test.sfx:4: expected a number, found \"abc\""},
             {head + "  tone organ 440\n", "test.sfx:4: unknown wave \"organ\""},
             {head + "  notes sine \"C4 H4\"\n", "test.sfx:4: bad note \"H4\""},
             {head + "  drums \"k.z.\"\n", "test.sfx:4: unknown drum \"z\""},
             {head + "  rate 8000\n  tone sine 5000\n",
              "test.sfx:5: tone above half the sample rate"},
             {head + "  tone sine 440\n  levels 2\n", "test.sfx:5: unknown word \"levels\""},
             {"sound \"x\"\n  length 1\n  tone sine 440\n",
              "test.sfx:1: sound \"x\" has no \"in\" folder"},
             {"sound \"x\"\n  in General\n  tone sine 440\n",
              "test.sfx:1: sound \"x\" has no length"},
             {head, "test.sfx:1: sound \"x\" has no layer"},
         }) {
        // Compares the beginning only, so a message may go on with more detail, such as after "is
        // outside".
        std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.text;
    }
}

// Takes the first recipe of the text. at(0) throws if there is none, instead of reading past the
// end.
sfxgen::Recipe OneRecipe(const std::string& text) {
    return ParseRecipes(text, "test.sfx").at(0);
}

TEST(SoundRendering, IsRepeatableAndScaledToItsLevel) {
    const std::string text =
        "sound \"a\"\n in General\n length 0.5\n level 0.6\n"
        " noise pink bandpass 900 to 3000 q 2 repeat 3 0.15 vary 0.3\n"
        " babble 200 6 at 0.1\n tone saw 300 to 90 fm 2 1 vibrato 5 30 drive 2\n";
    sfxgen::Rendered first = sfxgen::RenderRecipe(OneRecipe(text));
    sfxgen::Rendered second = sfxgen::RenderRecipe(OneRecipe(text));
    // Exact equality, though the recipe uses noise, babble and random variation: the randomness
    // has to be the same on every render of the same text.
    EXPECT_EQ(first.samples, second.samples);
    // Half a second at 48000 frames a second, the rate used when the recipe names none.
    EXPECT_EQ(first.frames(), 24000);
    float peak = 0.0f;
    for (float s : first.samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.6f, 1e-6f);
    EXPECT_LT(std::fabs(first.samples.back()), 1e-3f) << "one-shots fade out at the end";

    // Adds another noise layer with its own seed. The output must change, which shows that the
    // equality above does not come from a renderer that ignores its input.
    sfxgen::Rendered reseeded = sfxgen::RenderRecipe(OneRecipe(text + " noise white seed 5\n"));
    EXPECT_NE(reseeded.samples, first.samples);
}

// The largest step between neighbouring frames, and the step from the last
// frame back to the first.
struct Steps {
    float inside = 0.0f, seam = 0.0f;
};

// Samples are interleaved, so frame i of channel ch sits at i * channels + ch. Both results are
// the maximum over the channels. The sound needs at least one frame, because the seam reads the
// first and the last.
Steps LoopSteps(const sfxgen::Rendered& sound) {
    Steps steps;
    long frames = sound.frames();
    for (int ch = 0; ch < sound.channels; ++ch) {
        auto at = [&](long i) {
            return sound.samples[static_cast<std::size_t>(i * sound.channels + ch)];
        };
        for (long i = 1; i < frames; ++i)
            steps.inside = std::max(steps.inside, std::fabs(at(i) - at(i - 1)));
        steps.seam = std::max(steps.seam, std::fabs(at(0) - at(frames - 1)));
    }
    return steps;
}

// The measure is relative: the jump from the last frame to the first may be no larger than the
// largest step within the sound. The hum makes 97 * 0.77 = 74.69 periods, so without blending its
// end would not meet its start.
TEST(SoundRendering, LoopsJoinWithoutAClick) {
    for (const char* text :
         {// music: tails ring over the seam onto the start
          "sound \"m\"\n in General\n tempo 120\n beats 4\n loop fold\n stereo\n echo 0.25 0.4 "
          "0.3\n"
          " notes saw \"C3+G3:1.5 E3:1 A2:1.5\" env 0.01 0.2 0.5 0.6 lowpass 2000\n drums "
          "\"k.h.s.h.\"\n",
          // an ambience: the overrun is blended into the start
          "sound \"a\"\n in General\n length 1.3\n loop 0.3\n"
          " noise brown lowpass 500\n tone sine 333 tremolo 0.7 0.5\n",
          // a hum whose period does not divide the length
          "sound \"h\"\n in General\n length 0.77\n loop 0.1\n tone sine 97\n"}) {
        sfxgen::Rendered sound = sfxgen::RenderRecipe(OneRecipe(text));
        Steps steps = LoopSteps(sound);
        EXPECT_LE(steps.seam, steps.inside) << text;
    }
    // Without loop handling the same hum would jump at the seam.
    sfxgen::Rendered plain =
        sfxgen::RenderRecipe(OneRecipe("sound \"h\"\n in General\n length 0.77\n tone sine 97\n"));
    plain.samples.pop_back();  // past the end fade
    // Together with the line above this removes 301 mono samples, about 6.3 ms. With the fade left
    // on, the end would lie near zero and hide the jump. What remains holds about 74.08 periods,
    // so the wave is cut off its starting phase.
    for (int i = 0; i < 300; ++i)
        plain.samples.pop_back();
    // A control for the checks above: it shows that the measure does detect a bad seam.
    EXPECT_GT(LoopSteps(plain).seam, LoopSteps(plain).inside);
}

// A silent sound has a peak of zero, and no factor can bring that up to the wanted level.
TEST(SoundRendering, ASilentRecipeIsAnError) {
    EXPECT_THROW(sfxgen::RenderRecipe(
                     OneRecipe("sound \"q\"\n in General\n length 1\n tone sine 440 gain 0\n")),
                 RecipeError);
}

// A recipe folder that makes every clip the game needs, each a short beep.
void WriteCompleteRecipes(const fs::path& folder, const std::string& extra = "") {
    using namespace sound_catalogue;
    fs::create_directories(folder);
    std::ofstream out(folder / "all.sfx");
    auto beep = [&](std::string_view name, std::string_view where) {
        out << "sound \"" << name << "\"\n  in " << where << "\n  length 0.05\n  tone sine 440\n";
    };
    for (const CatalogueSound& sound : kSounds)
        beep(sound.clip, sound.folder);
    // Gives every screen a music clip, whether or not its entry says that it plays music.
    for (const ScreenFolder& screen : kScreens)
        beep(kMusicClip, screen.name);
    // The folder "." puts the clip directly in the output root.
    beep(kPartyMusicClip, ".");
    beep("flow", kPipesFolder);
    // Goes last so that the line numbers of the complete set stay the same.
    out << extra;
}

// The recordings lie in a subfolder of the recipes. Neither folder is created here; each test
// makes what it needs.
sfxgen::GenerateOptions Options(const TempFolder& folder) {
    sfxgen::GenerateOptions options;
    options.recipes = folder.path() / "recipes";
    options.recorded = folder.path() / "recipes" / "recorded";
    options.output = folder.path() / "out";
    options.threads = 2;
    return options;
}

TEST(SoundGeneration, ARecordingReplacesTheGeneratedClipUntilItIsTakenAway) {
    TempFolder folder;
    WriteCompleteRecipes(folder.path() / "recipes");
    sfxgen::GenerateOptions options = Options(folder);
    // The upper-case extension is deliberate input: the recording must be recognised and copied
    // under a lower-case ".ogg".
    const fs::path recording = options.recorded / "Screen1" / "1 - Bedroom - SwipeLeft.OGG";
    audio_testing::WriteSoundFile(recording, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100,
                                  audio_testing::Sine(4410, 1, 44100, 700.0));
    const fs::path generated = options.output / "Screen1" / "1 - Bedroom - SwipeLeft.wav";
    const fs::path copied = options.output / "Screen1" / "1 - Bedroom - SwipeLeft.ogg";

    sfxgen::GenerateReport report = sfxgen::Generate(options);
    EXPECT_EQ(report.copied, 1);
    // 85 catalogue sounds, 14 screen music clips, and the party music and "flow", less the one
    // that the recording replaces.
    EXPECT_EQ(report.generated, 85 + 14 + 2 - 1);
    EXPECT_FALSE(fs::exists(generated));
    ASSERT_TRUE(fs::exists(copied));
    // The recording was written at 44100 Hz, so the rate shows that its own data was copied.
    EXPECT_EQ(engine::DecodeClip(copied)->sampleRate(), 44100);
    EXPECT_TRUE(fs::exists(options.output / "party_music.wav"));

    fs::remove(recording);
    report = sfxgen::Generate(options);
    EXPECT_EQ(report.copied, 0);
    // The copy from the first run has to go, or the folder would hold the same clip in two
    // formats.
    EXPECT_EQ(report.removed, 1);
    EXPECT_TRUE(fs::exists(generated));
    EXPECT_FALSE(fs::exists(copied));
}

TEST(SoundGeneration, RefusesGapsInTheCatalogueAndClipsMadeTwice) {
    TempFolder folder;
    sfxgen::GenerateOptions options = Options(folder);
    fs::create_directories(options.recipes);
    std::ofstream(options.recipes / "few.sfx")
        << "sound \"popin\"\n in General\n length 0.1\n tone sine 500\n";
    try {
        sfxgen::Generate(options);
        // Reached only if Generate accepts the input. Without it, a run that throws nothing would
        // pass the test.
        ADD_FAILURE() << "an incomplete catalogue passed";
    } catch (const RecipeError& error) {
        std::string message = error.what();
        // One error lists the gaps together, from different folders, and leaves out the clip that
        // the small recipe does make.
        EXPECT_NE(message.find("General/popout"), std::string::npos);
        EXPECT_NE(message.find("Screen8/Psychologic - Hmm Mmm-01"), std::string::npos);
        EXPECT_EQ(message.find("General/popin"), std::string::npos);
    }

    // Removed so that the clash below lies within all.sfx alone. Left in place, this file would
    // make the same clip as well.
    fs::remove(options.recipes / "few.sfx");
    WriteCompleteRecipes(options.recipes,
                         "sound \"popin\"\n in General\n length 0.1\n tone sine 500\n");
    try {
        sfxgen::Generate(options);
        ADD_FAILURE() << "a clip made twice passed";
    } catch (const RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find("\"General/popin\" is also made at all.sfx:1"),
                  std::string::npos)
            << error.what();
    }
}

TEST(SoundCatalogue, NamesAreUniqueAndKeepTheirOddSpellings) {
    using namespace sound_catalogue;
    std::set<std::string_view> members, clips;
    for (const CatalogueSound& sound : kSounds) {
        members.insert(sound.member);
        clips.insert(sound.clip);
    }
    // A set drops duplicates, so equal sizes mean that no member and no clip name occurs twice.
    EXPECT_EQ(members.size(), kSounds.size());
    EXPECT_EQ(clips.size(), kSounds.size());
    // An unknown member gives an empty view, which then fails the comparison with the expected
    // name.
    auto clipOf = [](std::string_view member) {
        for (const CatalogueSound& sound : kSounds)
            if (sound.member == member) return sound.clip;
        return std::string_view();
    };
    EXPECT_EQ(clipOf("Sound_bikeScreen_grandmaCrash"), "6 - Bicycle ride - ClashIntoGrandmaOnly");
    EXPECT_EQ(clipOf("Sound_froggerScreen_jump1"),
              "11 - Crossroad Frogger - Jump (random between 2 options)-01");
    EXPECT_EQ(clipOf("Sound_froggerScreen_jump2"),
              "11 - Crossroad Frogger - Jump (random between 2 options)");
    // Sounds marked as not played still belong to the catalogue, and the folder test below
    // requires their clips too.
    EXPECT_EQ(std::count_if(kSounds.begin(), kSounds.end(),
                            [](const CatalogueSound& s) { return !s.played; }),
              15);
}

// The build's own clip folders, read through the loader as the game reads them.
class GeneratedSounds : public ::testing::Test {
  protected:
    // The root comes from a macro fixed at compile time, so the clips must have been generated
    // before these tests run.
    void SetUp() override {
        engine::Resources::SetRoot(VEVO_GENERATED_AUDIO);
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
    }

    // May be called many times for one folder; after the first call the clips come from the cache
    // until TearDown empties it.
    static std::set<std::string> NamesIn(std::string_view folder) {
        std::set<std::string> names;
        for (const engine::AudioClipPtr& clip : engine::Resources::LoadAllClips(folder))
            names.insert(clip->name());
        return names;
    }
};

TEST_F(GeneratedSounds, EveryFolderHoldsEveryClipItsScreenPlays) {
    using namespace sound_catalogue;
    for (const CatalogueSound& sound : kSounds)
        EXPECT_TRUE(NamesIn(sound.folder).count(std::string(sound.clip)))
            << sound.folder << "/" << sound.clip << " (" << sound.member << ")";
    // A screen that starts no music of its own has none to load.
    for (const ScreenFolder& screen : kScreens)
        EXPECT_EQ(NamesIn(screen.name).count(std::string(kMusicClip)), screen.music ? 1u : 0u)
            << screen.name;
    EXPECT_FALSE(NamesIn(kPipesFolder).empty());
    EXPECT_NE(engine::Resources::LoadClip(kPartyMusicClip), nullptr);
}

// The loudest 50 ms of a clip, as a listener hears its level.
double LoudestWindowRms(const engine::AudioClip& clip) {
    const std::vector<float>& s = clip.samples();
    // Counts interleaved samples, not frames: at 48000 Hz in stereo it is 2400 * 2 = 4800.
    const std::size_t window = static_cast<std::size_t>(clip.sampleRate() / 20 * clip.channels());
    double best = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        // Slides the window by taking out the square that has just left it, so the scan needs one
        // pass and no inner loop. Doubles keep the rounding error of the running sum small.
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    // A clip shorter than the window is averaged over its own length. An empty one gives 0 / 0,
    // which is NaN and fails the greater-than check.
    return std::sqrt(best / double(std::min(window, s.size())));
}

// Every clip is scaled to its recipe's peak, so the peak tells nothing: a
// lone click scaled up would pass. What a player hears is the level over a
// short stretch.
TEST_F(GeneratedSounds, EveryClipIsAudibleAndNoneDragsOn) {
    using namespace sound_catalogue;
    // A set, so a folder that is named twice is scanned and counted once.
    std::set<std::string_view> folders;
    for (const ScreenFolder& screen : kScreens)
        folders.insert(screen.name);
    folders.insert(kGeneralFolder);
    folders.insert(kPipesFolder);
    int clips = 0;
    for (std::string_view folder : folders) {
        for (const engine::AudioClipPtr& clip : engine::Resources::LoadAllClips(folder)) {
            // A single full-scale sample in a 2400-sample window has an RMS of about 0.02, so a
            // lone click fails this limit.
            EXPECT_GT(LoudestWindowRms(*clip), 0.05) << folder << "/" << clip->name();
            EXPECT_LT(clip->Length(), 60.0) << folder << "/" << clip->name();
            ++clips;
        }
    }
    // Without a count, empty folders would pass, because the checks inside the loops would not run
    // at all.
    EXPECT_GE(clips, 85 + 11);
}

// A headless run: the main menu's music, mixed by simulated time into a file.
TEST_F(GeneratedSounds, TheMainMenuMusicMixesIntoAnAudibleRecording) {
    TempFolder folder;
    std::vector<engine::AudioClipPtr> clips = engine::Resources::LoadAllClips("OpeningScreen");
    auto music = std::find_if(clips.begin(), clips.end(), [](const engine::AudioClipPtr& clip) {
        return clip->name() == "background_music";
    });
    ASSERT_NE(music, clips.end());
    engine::Mixer mixer;
    // Looped, so music shorter than the two simulated seconds still fills the recording.
    mixer.Play(*music, engine::VoiceSettings{1.0f, 1.0f, true});
    engine::MixerClock clock(mixer);
    {
        // The inner scope destroys the writer before the file is read back. The clock was given
        // its address, so it must not be advanced after this block.
        engine::WavWriter writer(folder.path() / "run.wav", engine::Mixer::kSampleRate, 2);
        clock.RecordTo(&writer);
        for (int frame = 0; frame < 120; ++frame)
            clock.Advance(1.0 / 60);
    }
    engine::AudioClipPtr recorded = engine::DecodeClip(folder.path() / "run.wav");
    ASSERT_NE(recorded, nullptr);
    // 120 steps of 1/60 s make two seconds. At 800 frames a step that is 96000, with none lost to
    // rounding.
    EXPECT_EQ(recorded->frameCount(), 2 * 48000);
    double energy = 0.0;
    for (float s : recorded->samples())
        energy += double(s) * s;
    EXPECT_GT(std::sqrt(energy / recorded->samples().size()), 0.02);
}

}  // namespace
