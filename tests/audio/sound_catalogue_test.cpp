#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_manager.h"
#include "audio_manager_fixture.h"
#include "engine/audio/clip_decoder.h"
#include "tools/sfxgen/sound_catalogue.h"

namespace game::testing {
namespace {

using sound_catalogue::CatalogueSound;
using sound_catalogue::kSounds;

struct NamedSound {
    std::string_view member;
    const std::string& value;
};

#define NAMED(member)                 \
    NamedSound {                      \
#member, AudioManager::member \
    }
const NamedSound kServiceNames[] = {
    NAMED(Sound_general_popin),
    NAMED(Sound_general_popout),
    NAMED(Sound_general_button_click),
    NAMED(Sound_general_camera_sound),
    NAMED(Sound_general_hero_walk),
    NAMED(Sound_mainMenu_amb),
    NAMED(Sound_mainMenu_nuboHand),
    NAMED(Sound_mainMenu_clickStart),
    NAMED(Sound_phoneScreen_amb),
    NAMED(Sound_phoneScreen_clickPhone),
    NAMED(Sound_phoneScreen_phoneFall),
    NAMED(Sound_phoneScreen_phoneExit),
    NAMED(Sound_phoneScreen_seeEx),
    NAMED(Sound_phoneScreen_swipeLeft),
    NAMED(Sound_phoneScreen_swipeRight),
    NAMED(Sound_phoneScreen_transitionToSpace),
    NAMED(Sound_dreamScreen_dreamEnd),
    NAMED(Sound_dreamScreen_amb),
    NAMED(Sound_dreamScreen_bad),
    NAMED(Sound_dreamScreen_good),
    NAMED(Sound_dreamScreen_burner),
    NAMED(Sound_breakfastScreen_vevoWalkToFridge),
    NAMED(Sound_breakfastScreen_eating),
    NAMED(Sound_breakfastScreen_vevoWalkFromFridge),
    NAMED(Sound_breakfastScreen_vevoTouchingFat),
    NAMED(Sound_vevoShowerScreen_burn),
    NAMED(Sound_vevoShowerScreen_shake),
    NAMED(Sound_vevoShowerScreen_wind),
    NAMED(Sound_vevoShowerScreen_faucet),
    NAMED(Sound_vevoShowerScreen_stream),
    NAMED(Sound_vevoShowerScreen_freeze),
    NAMED(Sound_vevoShowerScreen_sigh),
    NAMED(Sound_bikeScreen_amb),
    NAMED(Sound_bikeScreen_alert1),
    NAMED(Sound_bikeScreen_alert2),
    NAMED(Sound_bikeScreen_pedaling),
    NAMED(Sound_bikeScreen_brake),
    NAMED(Sound_bikeScreen_cat),
    NAMED(Sound_bikeScreen_grandmaCrash),
    NAMED(Sound_bikeScreen_end),
    NAMED(Sound_bikeScreen_snailCrash),
    NAMED(Sound_bikeScreen_canCrash),
    NAMED(Sound_workScreen_clock),
    NAMED(Sound_workScreen_boss1),
    NAMED(Sound_workScreen_boss2),
    NAMED(Sound_workScreen_boss3),
    NAMED(Sound_workScreen_grab1),
    NAMED(Sound_workScreen_grab2),
    NAMED(Sound_workScreen_grab3),
    NAMED(Sound_workScreen_stamp1),
    NAMED(Sound_workScreen_stamp2),
    NAMED(Sound_therapistScreen_dialogOptionsPopup),
    NAMED(Sound_therapistScreen_dialogSelect),
    NAMED(Sound_therapistScreen_dialogEnd),
    NAMED(Sound_therapistScreen_tissueUp),
    NAMED(Sound_therapistScreen_tissueDown),
    NAMED(Sound_therapistScreen_raiseGlasses),
    NAMED(Sound_therapistScreen_therapistDialogAppear),
    NAMED(Sound_therapistScreen_therapistDialogDissappear),
    NAMED(Sound_therapistScreen_mmHmm1),
    NAMED(Sound_therapistScreen_mmHmm2),
    NAMED(Sound_therapistScreen_mmHmm3),
    NAMED(Sound_therapistScreen_yawn),
    NAMED(Sound_therapistScreen_talkAboutFat),
    NAMED(Sound_therapistScreen_talkAboutCrash),
    NAMED(Sound_therapistScreen_talkAboutDeath),
    NAMED(Sound_therapistScreen_talkAboutChildhood),
    NAMED(Sound_therapistScreen_talkAboutSomething1),
    NAMED(Sound_therapistScreen_talkAboutSomething2),
    NAMED(Sound_therapistScreen_talkAboutSomething3),
    NAMED(Sound_froggerScreen_startAnim),
    NAMED(Sound_froggerScreen_amb),
    NAMED(Sound_froggerScreen_crash),
    NAMED(Sound_froggerScreen_jump1),
    NAMED(Sound_froggerScreen_jump2),
    NAMED(Sound_froggerScreen_splash),
    NAMED(Sound_nuboShowerScreen_endMontage),
    NAMED(Sound_nuboShowerScreen_meetingVideo),
    NAMED(Sound_nuboShowerScreen_foam),
    NAMED(Sound_nuboShowerScreen_showerToolEnter),
    NAMED(Sound_nuboShowerScreen_water),
    NAMED(Sound_nuboShowerScreen_spongeRelease),
    NAMED(Sound_nuboShowerScreen_spongeGrab),
    NAMED(Sound_nuboShowerScreen_nuboTinder),
    NAMED(Sound_parkScreen_endMusic),
};
#undef NAMED

TEST(SoundNames, MatchTheCatalogueTheSoundsAreMadeFrom) {
    ASSERT_EQ(std::size(kServiceNames), kSounds.size());
    for (std::size_t i = 0; i < kSounds.size(); ++i) {
        EXPECT_EQ(kServiceNames[i].member, kSounds[i].member) << i;
        EXPECT_EQ(kServiceNames[i].value, kSounds[i].clip) << kSounds[i].member;
    }
    EXPECT_EQ(AudioManager::Sound_bikeScreen_grandmaCrash,
              "6 - Bicycle ride - ClashIntoGrandmaOnly");
    EXPECT_EQ(AudioManager::Sound_froggerScreen_jump1,
              "11 - Crossroad Frogger - Jump (random between 2 options)-01");
    EXPECT_EQ(AudioManager::Sound_froggerScreen_jump2,
              "11 - Crossroad Frogger - Jump (random between 2 options)");
}

TEST_F(AudioManagerTest, ScreenFoldersMatchTheCatalogue) {
    AudioManager& audio = Audio();
    ASSERT_EQ(audio.ScreenNames.size(), sound_catalogue::kScreenFolders.size());
    for (std::size_t i = 0; i < audio.ScreenNames.size(); ++i)
        EXPECT_EQ(audio.ScreenNames[i], sound_catalogue::kScreenFolders[i]) << i;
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
        EXPECT_TRUE(audio.IsBackgroundMusicPlaying()) << folder;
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
