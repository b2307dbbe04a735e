/*
 * Checks that the sound table, the service's strings and the built clips agree, and that what the
 * mixer puts out is audible, stays under full scale and has no abrupt jumps. The first tests
 * compare names and folder order. The fixtures then build on each other: one points the resource
 * loader at the generated clips, and the next turns on gain ramps and adds recording and measuring
 * helpers. Tests advance the world by seconds, so each measured window lines up with what was run
 * before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_catalogue.h"
#include "audio_manager_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_clock.h"

namespace game::testing {
namespace {

using sound_catalogue::CatalogueSound;
using sound_catalogue::kSounds;

// The value is a reference, so filling the table does not read the string. A copy made during
// static initialisation could run before a string defined in another source file had been
// constructed.
struct NamedSound {
    std::string_view member;
    const std::string& value;
};

// The service's strings, made from the same table as the catalogue.
#define VEVO_NAMED(member, clip, folder, played) NamedSound{#member, AudioManager::member},
// Each table row becomes one entry: the member's name as text, for looking it up in the catalogue,
// and the service's string of that name. The other three columns are ignored here.
const NamedSound kServiceNames[] = {VEVO_SOUND_TABLE(VEVO_NAMED)};
#undef VEVO_NAMED

// The names are compared letter by letter, oddities included: jump1 ends in "-01" and jump2 has no
// suffix. Adding or removing a table row also changes the count of 85.
TEST(SoundNames, KeepTheirOddSpellings) {
    EXPECT_EQ(std::size(kServiceNames), 85u);
    EXPECT_EQ(AudioManager::Sound_bikeScreen_grandmaCrash,
              "6 - Bicycle ride - ClashIntoGrandmaOnly");
    EXPECT_EQ(AudioManager::Sound_froggerScreen_jump1,
              "11 - Crossroad Frogger - Jump (random between 2 options)-01");
    EXPECT_EQ(AudioManager::Sound_froggerScreen_jump2,
              "11 - Crossroad Frogger - Jump (random between 2 options)");
    EXPECT_EQ(AudioManager::Sound_vevoShowerScreen_sigh,
              "Shower - Sigh after getting to normal water");
}

TEST_F(AudioManagerTest, ScreenFoldersAreTheDesignsFolders) {
    // The order matters, because a screen's number is its index here and the numbers in the names
    // do not follow it: "Screen2" is at index 3 and "BikeScreen" at 8.
    const std::array<std::string, 14> folders = {
        "OpeningScreen", "Screen1",       "DreamScreen", "Screen2",    "Screen3",
        "Screen4",       "Screen5",       "Screen6",     "BikeScreen", "Screen7",
        "Screen8",       "FroggerScreen", "Screen9",     "ParkScreen"};
    EXPECT_EQ(Audio().ScreenNames, folders);
}

// The build's generated clips, played through the service screen by screen.
class GeneratedSoundsTest : public AudioManagerTest {
  protected:
    // The cache is cleared after the root changes, so that a clip loaded earlier from another root
    // is not used in place of a generated one.
    GeneratedSoundsTest() {
        engine::Resources::SetRoot(VEVO_GENERATED_AUDIO);
        engine::Resources::ClearCache();
    }
    // Gives the clip's name if the source holds a clip and is playing it. Both facts are read
    // before the clip is taken off the source, which is done so that a sound that fails to load
    // cannot pass on the clip of the call before.
    std::string PlayedOnSound2(AudioManager& audio, const std::string& name) {
        audio.StopSound2();
        audio.PlaySound2(name, false, 0, 1, 1);
        engine::AudioClipPtr clip = audio.soundsAudioSource2->clip();
        bool sounding = audio.soundsAudioSource2->isPlaying();
        audio.soundsAudioSource2->SetClip(nullptr);
        return clip && sounding ? clip->name() : "";
    }
};

TEST_F(GeneratedSoundsTest, EveryScreenFindsEachOfItsSoundsAndItsMusic) {
    AudioManager& audio = Audio();
    for (int screen = 0; screen < AudioManager::kScreenCount; ++screen) {
        audio.PrepareAudioForScreen(screen, false);
        const std::string& folder = audio.ScreenNames[screen];
        for (const NamedSound& named : kServiceNames) {
            const CatalogueSound* entry = nullptr;
            // The catalogue entry is found by its member name, which both tables share. A name
            // without an entry ends the test, since the entry is dereferenced next.
            for (const CatalogueSound& sound : kSounds)
                if (sound.member == named.member) entry = &sound;
            ASSERT_NE(entry, nullptr) << named.member;
            // Only the prepared screen's own sounds are asked for; the others get their turn when
            // the outer loop reaches their folder.
            if (entry->folder != folder) continue;
            EXPECT_EQ(PlayedOnSound2(audio, named.value), named.value)
                << folder << ": " << named.member;
        }
        // Music left from the screen before would still count as playing, so it is stopped before
        // this screen's music is asked for.
        audio.StopBackgroundMusic();
        audio.PlayBackgroundMusicScreen(-1, 1, true);
        // Comparing with the catalogue's flag catches both a missing music and one that starts
        // where none is listed.
        EXPECT_EQ(audio.IsBackgroundMusicPlaying(), sound_catalogue::kScreens[screen].music)
            << folder << ": only the screens that start a music have one";
    }
    for (const CatalogueSound& sound : kSounds) {
        if (sound.folder != sound_catalogue::kGeneralFolder) continue;
        // Stopping first means that the source's playing state belongs to this clip and not to the
        // previous one.
        audio.StopGeneralSound();
        audio.PlayGeneralSound(std::string(sound.clip), false);
        EXPECT_TRUE(audio.soundsAudioGenerealSource->isPlaying()) << sound.clip;
    }
    audio.PreparePipesAudio();
    EXPECT_FALSE(audio.pipeSounds->empty());
    audio.PlayPartyMusicScreen(1);
    EXPECT_EQ(audio.backgroundMusicAudioSource->clip()->name(), "party_music");
}

// A headless run of the main menu's sound, recorded as the app's --audio-out does.
TEST_F(GeneratedSoundsTest, TheMainMenuMusicMixesIntoAnAudibleRecording) {
    AudioManager& audio = Audio();
    auto& output = world.system<engine::AudioSystem>();
    ASSERT_TRUE(output.RecordTo(folder.path() / "menu.wav"));
    general();  // the game manager exists before the menu starts
    // Whatever was logged while the game manager was created is dropped here, because the log is
    // later compared as a whole with exactly two lines.
    capture.Clear();
    audio.PrepareAudioForScreen(0, false);
    audio.PlayBackgroundMusicScreen(0, 1, true);
    RunSeconds(2);
    // The recording is ended before its file is decoded below.
    output.StopRecording();

    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "Loading sounds for screen 0",
                  "Number of sounds loaded: " +
                      std::to_string(engine::Resources::LoadAllClips("OpeningScreen").size())}));
    engine::AudioClipPtr recorded = engine::DecodeClip(folder.path() / "menu.wav");
    ASSERT_NE(recorded, nullptr);
    // Two seconds at 48000 frames each make 96000 frames, with none lost or added at the start or
    // the end.
    EXPECT_EQ(recorded->frameCount(), 2 * 48000);
    double energy = 0;
    for (float sample : recorded->samples())
        energy += double(sample) * sample;
    // This is the root mean square over the samples of all channels. Silence would give 0, so the
    // limit shows that the music really reached the file.
    EXPECT_GT(std::sqrt(energy / double(recorded->samples().size())), 0.02);
}

// The mix as a player hears it: the mixer's gain ramps on, as in the game.
class GeneratedMixTest : public GeneratedSoundsTest {
  protected:
    GeneratedMixTest() {
        world.system<engine::AudioSystem>().mixer().SetGainRamps(engine::GainRamps{});
        general().soundsVolume = 1;
        general().musicVolume = 1;
    }
    // ASSERT_TRUE needs a function returning void, and its failure leaves just this helper while
    // the test goes on.
    void Record() {
        ASSERT_TRUE(world.system<engine::AudioSystem>().RecordTo(folder.path() / "run.wav"));
    }
    // The recording's left side.
    std::vector<float> Recorded() {
        world.system<engine::AudioSystem>().StopRecording();
        engine::AudioClipPtr clip = engine::DecodeClip(folder.path() / "run.wav");
        std::vector<float> left;
        if (!clip) return left;
        // Samples are interleaved as left, right, left, right, so every second one is taken. The
        // result has one value per frame, and an undecodable recording gives an empty vector.
        for (std::size_t i = 0; i < clip->samples().size(); i += 2)
            left.push_back(clip->samples()[i]);
        return left;
    }
    // Finds the largest difference between neighbouring samples in a window given in seconds; a
    // click shows up as a large one. From 1.0 to 1.01 it visits samples 48000 to 48479, and the
    // first step reaches back to sample 47999, so a jump exactly on the window's edge is counted.
    // A window past the end gives 0.
    static float MaxStep(const std::vector<float>& s, double from, double to) {
        auto a = static_cast<std::size_t>(from * 48000), b = static_cast<std::size_t>(to * 48000);
        float step = 0;
        for (std::size_t i = std::max<std::size_t>(a, 1); i < std::min(b, s.size()); ++i)
            step = std::max(step, std::fabs(s[i] - s[i - 1]));
        return step;
    }
    // Gives the loudness of a window in seconds. The sum is divided by the length asked for, even
    // if the samples end sooner, and the divisor is at least 1 so that an empty window gives 0.
    // The start must not lie after the end, as the subtraction is unsigned.
    static double Rms(const std::vector<float>& s, double from, double to) {
        auto a = static_cast<std::size_t>(from * 48000), b = static_cast<std::size_t>(to * 48000);
        double sum = 0;
        for (std::size_t i = a; i < std::min(b, s.size()); ++i)
            sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(std::max<std::size_t>(b - a, 1)));
    }
    float Peak() { return world.system<engine::AudioSystem>().clock().peak(); }
};

// Music, ambience, pedalling and every effect of the ride at once, at full
// volume, again and again: the limiter keeps it under full scale.
TEST_F(GeneratedMixTest, TheBikeScreensLoudestMixStaysBelowFullScale) {
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(8, false);
    audio.PlayBackgroundMusicScreen(-1, 1, true);
    audio.PlaySound2(AudioManager::Sound_bikeScreen_amb, true, 0, 1, 1);
    audio.PlaySound3(AudioManager::Sound_bikeScreen_pedaling, true, 0, 1);
    // Rounds start half a second apart, so an effect longer than that overlaps its own next start
    // and the mix piles up.
    for (int round = 0; round < 8; ++round) {
        for (const CatalogueSound& sound : kSounds)
            if (sound.folder == "BikeScreen" && sound.clip.find("Loop") == std::string_view::npos)
                audio.PlaySound(std::string(sound.clip));
        RunSeconds(0.5);
    }
    EXPECT_LT(Peak(), 1.0f);
    // The lower limit gives the upper one its meaning: a quiet mix would stay below full scale
    // without any limiting.
    EXPECT_GT(Peak(), 0.8f) << "loud, only not clipped";
}

// The main menu, a pause and a resume, then the move to the bedroom, as a
// headless run records them: no edge jumps further than the music itself does,
// nothing clips, and the pause is silent.
TEST_F(GeneratedMixTest, AMenuPauseResumeAndScreenChangeRecordNoClick) {
    AudioManager& audio = Audio();
    // The recording runs on while the time scale is 0, so the four runs below add up to six
    // seconds: menu until 2 s, pause until 3 s, resumed menu until 4 s, bedroom until 6 s.
    Record();
    audio.PrepareAudioForScreen(0, false);
    audio.PlayBackgroundMusicScreen(0, 1, true);
    audio.PlaySound2(AudioManager::Sound_mainMenu_amb, true, 0, 1, 1);
    RunSeconds(2);
    world.SetTimeScale(0);
    audio.FadeOutAllSounds();
    RunSeconds(1);
    audio.FadeInAllSounds();
    world.SetTimeScale(1);
    RunSeconds(1);
    // The flow's screen change, then the bedroom's start.
    audio.StopBackgroundMusic();
    audio.PrepareAudioForScreen(1, false);
    audio.PlayBackgroundMusicScreen(-1, 1, true);
    audio.PlaySound2(AudioManager::Sound_phoneScreen_amb, true, 0, 1, 1);
    RunSeconds(2);
    std::vector<float> heard = Recorded();
    ASSERT_EQ(heard.size(), 6u * 48000);

    // The two baselines leave out the first 0.2 s and the half second after the screen change, so
    // that a jump at a start cannot raise the limit it is measured against.
    const float menu = MaxStep(heard, 0.2, 2.0);
    const float bedroom = MaxStep(heard, 4.5, 6.0);
    EXPECT_LE(MaxStep(heard, 2.0, 2.6), menu) << "the pause";
    EXPECT_LT(Rms(heard, 2.6, 3.0), 1e-3) << "silent while paused";
    EXPECT_LE(MaxStep(heard, 3.0, 3.6), menu) << "the resume";
    // The window opens just before the change at 4 s and holds both screens' sound, so the larger
    // of the two baselines applies.
    EXPECT_LE(MaxStep(heard, 3.95, 4.5), std::max(menu, bedroom)) << "the screen change";
    EXPECT_GT(Rms(heard, 3.6, 4.0), 0.5 * Rms(heard, 0.2, 2.0)) << "back at its level";
    EXPECT_LT(Peak(), 1.0f);
}

// The menu's music and ambience mixed twice, once with a change at 1 s and
// once without: in the 10 ms after the change the output may jump no further
// than the music itself does there.
TEST_F(GeneratedMixTest, NoChangeJumpsFurtherThanTheMusicItself) {
    // Each change receives the voice and the bus and uses what it needs. The voice is the music
    // alone, so stopping or pausing it leaves the ambience sounding, while a bus change affects
    // both.
    struct Change {
        const char* what;
        std::function<void(engine::Mixer&, engine::VoiceId, engine::BusId)> apply;
    };
    const std::vector<Change> changes = {
        {"stop", [](engine::Mixer& m, engine::VoiceId v, engine::BusId) { m.Stop(v); }},
        {"pause", [](engine::Mixer& m, engine::VoiceId v, engine::BusId) { m.SetPaused(v, true); }},
        {"channel pause",
         [](engine::Mixer& m, engine::VoiceId, engine::BusId b) { m.SetBusPaused(b, true); }},
        {"volume step",
         [](engine::Mixer& m, engine::VoiceId, engine::BusId b) { m.SetBusVolume(b, 0.2f); }},
        {"whole pause",
         [](engine::Mixer& m, engine::VoiceId, engine::BusId) { m.SetAllPaused(true); }},
    };
    engine::AudioClipPtr music = engine::Resources::LoadClip("OpeningScreen/background_music");
    engine::AudioClipPtr amb =
        engine::Resources::LoadClip("OpeningScreen/" + AudioManager::Sound_mainMenu_amb);
    ASSERT_TRUE(music && amb);
    // Every run builds its own mixer and plays the same two clips from the start, so a run differs
    // from the reference only through its change.
    auto run = [&](const Change* change) {
        engine::Mixer mixer;
        engine::BusId bus = mixer.CreateBus();
        engine::VoiceSettings settings{1.0f, 1.0f, true};
        settings.bus = bus;
        engine::VoiceId voice = mixer.Play(music, settings);
        mixer.Play(amb, settings);
        std::vector<float> left, block(2 * 480);
        for (int b = 0; b < 200; ++b) {  // 2 s in 10 ms blocks
            // Block 100 starts at sample 100 * 480 = 48000, which is exactly 1 s and the start of
            // the window compared below.
            if (b == 100 && change) change->apply(mixer, voice, bus);
            mixer.Mix(block.data(), 480);
            for (int i = 0; i < 480; ++i)
                left.push_back(block[2 * i]);
        }
        return left;
    };
    const std::vector<float> reference = run(nullptr);
    for (const Change& change : changes) {
        std::vector<float> heard = run(&change);
        // The same 10 ms of the unchanged run set the limit, with 5 % and a small constant on top
        // for passages where the music itself hardly moves.
        EXPECT_LE(MaxStep(heard, 1.0, 1.01), MaxStep(reference, 1.0, 1.01) * 1.05f + 1e-3f)
            << change.what;
    }
}

}  // namespace
}  // namespace game::testing
