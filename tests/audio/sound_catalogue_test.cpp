#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_catalogue.h"
#include "audio_manager_fixture.h"
#include "engine/audio/clip_decoder.h"

namespace game::testing {
namespace {

using sound_catalogue::CatalogueSound;
using sound_catalogue::kSounds;

struct NamedSound {
    std::string_view member;
    const std::string& value;
};

// The service's strings, made from the same table as the catalogue.
#define VEVO_NAMED(member, clip, folder, played) NamedSound{#member, AudioManager::member},
const NamedSound kServiceNames[] = {VEVO_SOUND_TABLE(VEVO_NAMED)};
#undef VEVO_NAMED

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
    const std::array<std::string, 14> folders = {
        "OpeningScreen", "Screen1",       "DreamScreen", "Screen2",    "Screen3",
        "Screen4",       "Screen5",       "Screen6",     "BikeScreen", "Screen7",
        "Screen8",       "FroggerScreen", "Screen9",     "ParkScreen"};
    EXPECT_EQ(Audio().ScreenNames, folders);
}

// The build's generated clips, played through the service screen by screen.
class GeneratedSoundsTest : public AudioManagerTest {
  protected:
    GeneratedSoundsTest() {
        engine::Resources::SetRoot(VEVO_GENERATED_AUDIO);
        engine::Resources::ClearCache();
    }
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
            for (const CatalogueSound& sound : kSounds)
                if (sound.member == named.member) entry = &sound;
            ASSERT_NE(entry, nullptr) << named.member;
            if (entry->folder != folder) continue;
            EXPECT_EQ(PlayedOnSound2(audio, named.value), named.value)
                << folder << ": " << named.member;
        }
        audio.StopBackgroundMusic();
        audio.PlayBackgroundMusicScreen(-1, 1, true);
        EXPECT_EQ(audio.IsBackgroundMusicPlaying(), sound_catalogue::kScreens[screen].music)
            << folder << ": only the screens that start a music have one";
    }
    for (const CatalogueSound& sound : kSounds) {
        if (sound.folder != sound_catalogue::kGeneralFolder) continue;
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
    capture.Clear();
    audio.PrepareAudioForScreen(0, false);
    audio.PlayBackgroundMusicScreen(0, 1, true);
    RunSeconds(2);
    output.StopRecording();

    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "Loading sounds for screen 0",
                  "Number of sounds loaded: " +
                      std::to_string(engine::Resources::LoadAllClips("OpeningScreen").size())}));
    engine::AudioClipPtr recorded = engine::DecodeClip(folder.path() / "menu.wav");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->frameCount(), 2 * 48000);
    double energy = 0;
    for (float sample : recorded->samples())
        energy += double(sample) * sample;
    EXPECT_GT(std::sqrt(energy / double(recorded->samples().size())), 0.02);
}

}  // namespace
}  // namespace game::testing
