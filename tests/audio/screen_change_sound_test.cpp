// What a screen change does to the sound of a pause the player left by
// "Main menu" (or that is still on), and to the old screen's clips.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "audio_manager_fixture.h"

namespace game::testing {
namespace {

constexpr int kMenu = 0;
constexpr int kCrossroad = 11;
constexpr int kPark = 13;

// The crossroad's crash and rain, the park's music that does not loop, the
// menu's click and looping music: each clip one steady level.
class ScreenChangeSoundTest : public AudioManagerTest {
  protected:
    ScreenChangeSoundTest() {
        WriteClip("FroggerScreen/crash", 2.0, 0.5f);
        WriteClip("FroggerScreen/rain", 4.0, 0.5f);
        WriteClip("FroggerScreen/background_music", 8.0, 0.5f);
        WriteClip("ParkScreen/background_music", 8.0, 0.5f);
        WriteClip("OpeningScreen/click", 1.0, 0.5f);
        WriteClip("OpeningScreen/background_music", 4.0, 0.5f);
        audio = &Audio();
        general().soundsVolume = 0.8f;
        general().musicVolume = 0.6f;
    }
    // As the flow changes screens: the music stops unless kept.
    void ChangeTo(int screen, bool keepMusic = false) {
        if (!keepMusic) audio->StopBackgroundMusic();
        audio->PrepareAudioForScreen(screen, keepMusic);
    }
    void Pause() {
        world.SetTimeScale(0);
        audio->FadeOutAllSounds();
    }
    void Resume() {
        world.SetTimeScale(1);
        audio->FadeInAllSounds();
    }
    // "Main menu" on the overlay: time runs again, the screen changes.
    void LeaveForTheMenu() {
        world.SetTimeScale(1);
        RunSeconds(1);  // the flow's transition
        ChangeTo(kMenu);
    }
    bool AnyChannelHeld() const {
        for (const engine::AudioChannel* channel :
             {audio->soundsAudioGenerealSource.get(), audio->soundsAudioSource.get(),
              audio->soundsAudioSource2.get(), audio->soundsAudioSource3.get(),
              audio->backgroundMusicAudioSource.get()})
            if (channel->isPaused()) return true;
        return audio->sound1IsPaused() || audio->sound2IsPaused() || audio->sound3IsPaused() ||
               audio->backgroundMusicIsPaused();
    }
    // The crossroad with its rain and music, the crash sounding.
    void CrashAtTheCrossroad() {
        ChangeTo(kCrossroad);
        audio->PlayBackgroundMusicScreen(-1, 1, true);
        audio->PlaySound3("rain", true, 0, 1);
        RunSeconds(0.5);
        audio->PlaySound("crash");
        RunSeconds(0.3);
    }

    AudioManager* audio = nullptr;
};

// The menu's presses and music after the pause are as loud as after a plain
// change, and nothing of the crossroad is heard in the menu.
TEST_F(ScreenChangeSoundTest, MainMenuDuringAnEffectLeavesNoChannelHeld) {
    float plainClick = 0, plainMusic = 0;
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused during the crash" : "plain chain");
        CrashAtTheCrossroad();
        if (paused) Pause();
        RunSeconds(0.2);
        LeaveForTheMenu();

        EXPECT_FALSE(AnyChannelHeld());
        EXPECT_FALSE(audio->fadeCO.running());
        RunSeconds(0.2);  // their fade
        EXPECT_EQ(PeakOver(0.3), 0.0f) << "the crash and the rain ended with their screen";
        audio->PlayBackgroundMusicScreen(kMenu, 1, true);
        const float music = PeakOver(0.6);
        EXPECT_NEAR(music, 0.5f * 0.6f, 1e-3f) << "the menu's music at the player's volume";
        audio->StopBackgroundMusic();
        RunSeconds(0.1);
        audio->PlaySound("click");
        const float click = PeakOver(0.3);
        EXPECT_NEAR(click, 0.5f * 0.8f, 1e-3f) << "the menu's press at the effects volume";
        if (!paused) {
            plainClick = click;
            plainMusic = music;
        } else {
            EXPECT_EQ(click, plainClick);
            EXPECT_EQ(music, plainMusic);
        }
        audio->StopAllSound();
    }
}

// The park's music does not loop, so the pause holds it: after "Main menu" no
// stale hold is left to restart a later music at the level a fade left.
TEST_F(ScreenChangeSoundTest, TheMusicComesBackAtEveryResumeAfterTheParksPauseAndMainMenu) {
    ChangeTo(kPark);
    audio->PlayBackgroundMusicScreen(-1, 1, false);
    RunSeconds(0.5);
    Pause();
    ASSERT_TRUE(audio->backgroundMusicIsPaused());
    LeaveForTheMenu();
    EXPECT_FALSE(audio->backgroundMusicIsPaused());
    audio->PlayBackgroundMusicScreen(kMenu, 1, true);
    RunSeconds(1);

    for (int screen : {kCrossroad, kPark}) {
        SCOPED_TRACE(screen);
        ChangeTo(screen);
        audio->PlayBackgroundMusicScreen(-1, 1, screen != kPark);
        RunSeconds(1);
        for (int pause = 0; pause < 2; ++pause) {
            const double before = audio->backgroundMusicAudioSource->time();
            Pause();
            EXPECT_LT(PeakOver(1), 0.31f);
            Resume();
            RunSeconds(0.6);
            EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
            EXPECT_GT(audio->backgroundMusicAudioSource->time(), before) << "not started again";
            EXPECT_NEAR(PeakOver(0.3), 0.5f * 0.6f, 1e-3f);
        }
    }
}

// "Main menu" within half a second of the pause: its fade must not pull the
// menu's music down.
TEST_F(ScreenChangeSoundTest, AFadeUnderWayStopsAtTheChange) {
    ChangeTo(kCrossroad);
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    RunSeconds(0.2);
    Pause();
    RunSeconds(0.1);
    world.SetTimeScale(1);
    ChangeTo(kMenu);
    audio->PlayBackgroundMusicScreen(kMenu, 1, true);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(audio->backgroundMusicAudioSource->volume(), 0.6f);
}

// A music the next screen keeps comes out of the pause with it, at its level.
TEST_F(ScreenChangeSoundTest, AKeptMusicHeldByThePausePlaysOnAtItsLevel) {
    for (bool loops : {true, false}) {
        SCOPED_TRACE(loops ? "faded" : "paused");
        ChangeTo(kCrossroad);
        audio->PlayBackgroundMusicScreen(-1, 0.5f, loops);
        RunSeconds(0.5);
        Pause();
        RunSeconds(0.6);
        world.SetTimeScale(1);
        ChangeTo(kPark, true);
        EXPECT_FALSE(AnyChannelHeld());
        EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
        EXPECT_FLOAT_EQ(audio->backgroundMusicAudioSource->volume(), 0.3f);
        EXPECT_NEAR(PeakOver(0.3), 0.5f * 0.3f, 1e-3f);
    }
}

}  // namespace
}  // namespace game::testing
