/*
 * Exercises pausing and resuming in the audio service: the pause menu's fades, the single pause
 * and continue calls, and their flags. FadeOutAllSounds pauses the effects and fades a looping
 * music to silence in real time, while a non-looping music is paused in place; FadeInAllSounds
 * undoes both. The service's flags record its own pauses apart from the channels' state, and a
 * continue acts only where the flag is set. The fixture loads a clock and a music for screen 9,
 * which the tests then play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/audio_manager.h"
#include "audio_manager_fixture.h"

namespace game::testing {
namespace {

using engine::AudioChannel;

const std::string kClock = AudioManager::Sound_workScreen_clock;

// The post office: a clock loop for the effect channels and a music.
class AudioPauseTest : public AudioManagerTest {
  protected:
    AudioPauseTest() {
        // The clips must be on disk before the prepare call below, which reads their folder.
        WriteClip("Screen7/" + kClock, 4.0);
        WriteClip("Screen7/background_music", 4.0);
        audio = &Audio();
        audio->PrepareAudioForScreen(9, false);
    }
    AudioChannel& music() { return *audio->backgroundMusicAudioSource; }
    AudioChannel& sound3() { return *audio->soundsAudioSource3; }
    // The pause overlay stops game time while it is open.
    void OpenPauseMenu() {
        world.SetTimeScale(0);
        audio->FadeOutAllSounds();
    }
    void ClosePauseMenu() {
        world.SetTimeScale(1);
        audio->FadeInAllSounds();
    }

    // Points at the singleton, which the fixture does not own; set in the constructor.
    AudioManager* audio = nullptr;
};

TEST_F(AudioPauseTest, ALoopingMusicFadesOutAndBackInRealTimeWhileEffectsPause) {
    general().musicVolume = 0.5f;
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound3(kClock, true, 0, 1);
    RunSeconds(0.5);
    ASSERT_FLOAT_EQ(music().volume(), 0.5f);

    OpenPauseMenu();
    EXPECT_FALSE(sound3().isPlaying());
    EXPECT_TRUE(audio->sound3IsPaused());
    // Game time stands still here, so a half-way volume shows that the fade runs on real time;
    // 0.25 + 0.25 s completes it.
    RunSeconds(0.25);
    EXPECT_GT(music().volume(), 0.0f);
    EXPECT_LT(music().volume(), 0.5f);
    RunSeconds(0.25);
    EXPECT_EQ(music().volume(), 0.0f);
    EXPECT_TRUE(music().isPlaying()) << "the music plays on, silent";
    EXPECT_FALSE(audio->backgroundMusicIsPaused());
    double clockAt = sound3().time();
    RunSeconds(1);
    EXPECT_EQ(sound3().time(), clockAt);

    ClosePauseMenu();
    EXPECT_TRUE(sound3().isPlaying());
    EXPECT_FALSE(audio->sound3IsPaused());
    RunSeconds(0.5);
    EXPECT_EQ(music().volume(), 0.5f) << "the player's music volume, not full volume";
    EXPECT_FALSE(audio->fadeCO.running());
}

// The screen's own level (0.5 here) comes back under the musicVolume of the
// moment of the resume, also when a second pause cuts into the fade back.
TEST_F(AudioPauseTest, TheResumeFadesBackToTheMusicsLevelUnderThePlayersVolume) {
    general().musicVolume = 0.8f;
    audio->PlayBackgroundMusicScreen(-1, 0.5f, true);
    RunSeconds(0.1);
    OpenPauseMenu();
    RunSeconds(0.5);
    ClosePauseMenu();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(music().volume(), 0.4f);

    // The overlay's change counts on resume: level 0.5 under a musicVolume of 0.25 gives 0.125.
    // The next pause comes 0.2 s into the 0.5 s fade back, and the remembered level must stay 0.5
    // and not take the partial volume of that moment.
    OpenPauseMenu();
    RunSeconds(0.5);
    general().musicVolume = 0.25f;  // changed on the overlay
    ClosePauseMenu();
    RunSeconds(0.2);
    OpenPauseMenu();  // half-way back
    RunSeconds(0.5);
    ClosePauseMenu();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(music().volume(), 0.125f);
    EXPECT_FLOAT_EQ(audio->musicLevelBeforePause(), 0.5f);
}

TEST_F(AudioPauseTest, ANonLoopingMusicPausesAndResumesWhereItStopped) {
    // Leaves a finished fade behind, to show that its state does not leak into the pause of the
    // non-looping music.
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    OpenPauseMenu();
    RunSeconds(0.5);
    ClosePauseMenu();  // a looping music was faded before this one
    RunSeconds(0.5);

    audio->PlayBackgroundMusicScreen(-1, 1, false);
    RunSeconds(1);
    OpenPauseMenu();
    EXPECT_TRUE(audio->backgroundMusicIsPaused());
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    const double stoppedAt = music().time();
    // 0.02 s allows for one frame of 1/60 s, about 0.017.
    EXPECT_NEAR(stoppedAt, 1.0, 0.02);
    RunSeconds(2);
    EXPECT_EQ(music().time(), stoppedAt);

    ClosePauseMenu();
    EXPECT_FALSE(audio->backgroundMusicIsPaused());
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
    EXPECT_EQ(music().time(), stoppedAt);
    RunSeconds(0.5);
    EXPECT_NEAR(music().time(), stoppedAt + 0.5, 0.02);
    EXPECT_EQ(music().volume(), 1.0f);
}

TEST_F(AudioPauseTest, AMusicNoLongerPausedStartsAgainFromTheBeginning) {
    audio->PlayBackgroundMusicScreen(-1, 1, false);
    RunSeconds(1);
    // Stopping the channel leaves the service's flag set, so the continue still acts, but with no
    // held position the music plays from 0.
    audio->PauseBackgroundMusic();
    music().Stop();
    audio->ContinueBackgroundMusic();
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
    EXPECT_EQ(music().time(), 0.0);
}

// Which channel each pause operation reaches, and which flag it sets.
struct PauseCase {
    const char* name;
    // Member functions and lambdas both fit these, called with the manager as argument, so one
    // loop covers the five channels.
    std::function<void(AudioManager&)> pause;
    std::function<void(AudioManager&)> resume;
    std::function<AudioChannel&(AudioManager&)> channel;
    std::function<bool(const AudioManager&)> flag;
};

// PauseSound1 and PauseSound2 reach channels 2 and 3, while the continue calls are numbered like
// the channels, so the pairs cannot be matched by name.
const PauseCase kPauseCases[] = {
    {"general", &AudioManager::PauseGeneralSound, &AudioManager::ContinueGeneralSound,
     [](AudioManager& a) -> AudioChannel& { return *a.soundsAudioGenerealSource; },
     &AudioManager::soundGeneral1IsPaused},
    {"sound 1", &AudioManager::PauseSound, &AudioManager::ContinueSound,
     [](AudioManager& a) -> AudioChannel& { return *a.soundsAudioSource; },
     &AudioManager::sound1IsPaused},
    {"PauseSound1: sound 2", &AudioManager::PauseSound1, &AudioManager::ContinueSound2,
     [](AudioManager& a) -> AudioChannel& { return *a.soundsAudioSource2; },
     &AudioManager::sound2IsPaused},
    {"PauseSound2: sound 3", &AudioManager::PauseSound2, &AudioManager::ContinueSound3,
     [](AudioManager& a) -> AudioChannel& { return *a.soundsAudioSource3; },
     &AudioManager::sound3IsPaused},
    {"background", &AudioManager::PauseBackgroundMusic, &AudioManager::ContinueBackgroundMusic,
     [](AudioManager& a) -> AudioChannel& { return *a.backgroundMusicAudioSource; },
     &AudioManager::backgroundMusicIsPaused},
};

TEST_F(AudioPauseTest, EachPauseHoldsItsOwnChannelAndOnlyAPausedOneContinues) {
    for (const PauseCase& c : kPauseCases) {
        SCOPED_TRACE(c.name);
        AudioChannel& channel = c.channel(*audio);
        channel.SetClip(audio->sounds->at(0));
        channel.SetLoop(true);

        c.pause(*audio);
        EXPECT_FALSE(c.flag(*audio)) << "a silent channel keeps its flag";
        // Paused on the channel directly: the service's flag is unset, so the resume leaves the
        // channel held.
        channel.Play();
        channel.Pause();
        c.resume(*audio);
        EXPECT_TRUE(channel.isPaused()) << "no pause of ours, nothing to continue";

        channel.UnPause();
        c.pause(*audio);
        EXPECT_TRUE(c.flag(*audio));
        EXPECT_TRUE(channel.isPaused());
        int others = 0;
        // Adds 1 for another row whose flag is set; the address comparison leaves out the row
        // under test.
        for (const PauseCase& other : kPauseCases)
            others += &other != &c && other.flag(*audio);
        EXPECT_EQ(others, 0);
        channel.Stop();
        c.pause(*audio);
        EXPECT_TRUE(c.flag(*audio)) << "stops and silent pauses leave the flag";

        // The flag from the earlier pause is still set, so this time the resume continues a
        // channel that was paused directly, and clears the flag.
        channel.Play();
        channel.Pause();
        c.resume(*audio);
        EXPECT_FALSE(c.flag(*audio));
        EXPECT_TRUE(channel.isPlaying());
        channel.Stop();
    }
}

TEST_F(AudioPauseTest, ContinuingWithSoundsDisabledClearsTheFlagsButResumesNothing) {
    audio->PlaySound3(kClock, true, 0, 1);
    audio->PlaySound(kClock);
    audio->PlayBackgroundMusicScreen(-1, 1, false);
    audio->PauseAllSounds();
    // Disabled between pause and continue, so the flags are set and there is something that could
    // resume.
    general().soundsEnabled = false;

    audio->ContinueAllSounds();
    EXPECT_FALSE(audio->sound1IsPaused());
    EXPECT_FALSE(audio->sound3IsPaused());
    EXPECT_FALSE(audio->backgroundMusicIsPaused());
    EXPECT_FALSE(sound3().isPlaying());
    EXPECT_FALSE(audio->soundsAudioSource->isPlaying());
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(AudioPauseTest, StopAllSoundLeavesTheMusic) {
    audio->PlaySound(kClock);
    audio->PlaySound2(kClock, true, 0, 1, 1);
    audio->PlaySound3(kClock, true, 0, 1);
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->StopAllSound();
    EXPECT_EQ(audio->soundsAudioSource->voiceCount() + audio->soundsAudioSource2->voiceCount() +
                  sound3().voiceCount(),
              0);
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
}

TEST_F(AudioPauseTest, AFadeOfNoDurationChangesNothing) {
    music().SetVolume(0.3f);
    // With a duration of 0 the routine ends at once without jumping to the target volume 1, so 0.3
    // stays.
    engine::RoutineHandle fade = audio->StartRoutine(AudioManager::StartFade(music(), 0, 1));
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(music().volume(), 0.3f);
}

}  // namespace
}  // namespace game::testing
