/*
 * Drives AudioManager through the calls the game makes and checks what reaches its channels, the
 * clip cache and the log. A test writes clips into a temporary store, gets the service from
 * Audio(), loads a folder with PrepareAudioForScreen, sets the player's volumes through general(),
 * then plays, pauses or changes screen. Clips have to be on disk before the load that should find
 * them, and the log is cleared just before the step whose messages are compared. Screen indices
 * are not folder numbers: in these tests 0 is OpeningScreen, and 3, 4, 5 and 7 are Screen2,
 * Screen3, Screen4 and Screen6.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "audio_manager_fixture.h"

namespace game::testing {
namespace {

using engine::AudioChannel;
using engine::Resources;

const std::string kWalk = AudioManager::Sound_breakfastScreen_vevoWalkToFridge;  // a transition
const std::string kEat = AudioManager::Sound_breakfastScreen_eating;

TEST_F(AudioManagerTest, InitializeMakesFiveDefaultChannelsAndLoadsTheGeneralSetOnce) {
    WriteClips("General", {"popin", "popout"});
    AudioManager& audio = Audio();
    EXPECT_EQ(
        capture.texts(engine::LogLevel::Info),
        (std::vector<std::string>{"[Singleton] An instance of AudioManager is needed in the "
                                  "scene, so '(singleton) AudioManager' was created and "
                                  "will be kept across scene loads.",
                                  "Loading general sounds", "Number of general sounds loaded: 2"}));
    // The order of the components is fixed too: general effects, sounds 1 to 3, then music. Code
    // that reaches a channel by its position relies on it.
    std::vector<AudioChannel*> channels = audio.sceneObject().GetComponents<AudioChannel>();
    ASSERT_EQ(channels.size(), 5u);
    EXPECT_EQ(audio.soundsAudioGenerealSource.get(), channels[0]);
    EXPECT_EQ(audio.soundsAudioSource.get(), channels[1]);
    EXPECT_EQ(audio.soundsAudioSource2.get(), channels[2]);
    EXPECT_EQ(audio.soundsAudioSource3.get(), channels[3]);
    EXPECT_EQ(audio.backgroundMusicAudioSource.get(), channels[4]);
    for (AudioChannel* channel : channels) {
        EXPECT_EQ(channel->volume(), 1.0f);
        EXPECT_EQ(channel->pitch(), 1.0f);
        EXPECT_FALSE(channel->loop());
        EXPECT_FALSE(channel->isPlaying());
    }
    // No value means that no set was ever loaded, which differs from a loaded set that is empty.
    EXPECT_FALSE(audio.sounds.has_value());
    EXPECT_FALSE(audio.pipeSounds.has_value());

    // Initialize has already loaded the general set, so asking again must neither load nor log.
    capture.Clear();
    audio.PrepareGeneralSounds();
    EXPECT_TRUE(capture.lines().empty());
    audio.PlayGeneralSound(AudioManager::Sound_general_popout, true);
    EXPECT_TRUE(audio.soundsAudioGenerealSource->isPlaying());
    EXPECT_TRUE(audio.soundsAudioGenerealSource->loop());
}

// One run of the test below: the flag passed to the change, and whether the old screen's music
// should stay loaded and playing.
struct ScreenChangeCase {
    bool keepBackgroundMusic;
    bool musicSpared;
};

class ScreenChange : public AudioManagerTest,
                     public ::testing::WithParamInterface<ScreenChangeCase> {};

// Three loops from Screen3 are sounding when the screen changes: the music, a transition clip on
// sound 2 and an ordinary clip on sound 3. The transition clip survives in both cases, the
// ordinary one in neither, and the music only when asked for.
TEST_P(ScreenChange, SparesTransitionClipsAndTheKeptMusicAndUnloadsTheRest) {
    const ScreenChangeCase& c = GetParam();
    WriteClips("Screen3", {"background_music", kWalk, "walk steps"});
    WriteClips("Screen4", {"background_music", kEat});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(4, false);
    // A copy, because the change replaces the manager's own list and the old names are read
    // afterwards.
    std::vector<engine::AudioClipPtr> old = *audio.sounds;
    audio.PlayBackgroundMusicScreen(-1, 1, true);
    audio.PlaySound2(kWalk, true, 0, 1, 1);
    audio.PlaySound3("walk steps", true, 0, 1);
    // This call raises the paused flag of sound 2, as the next line asserts, which gives the
    // screen change a flag to clear.
    audio.PauseSound1();
    ASSERT_TRUE(audio.sound2IsPaused());
    // Releases the channel directly, so that the transition loop is sounding at the change and can
    // be seen to play on.
    audio.soundsAudioSource2->UnPause();
    capture.Clear();

    audio.PrepareAudioForScreen(5, c.keepBackgroundMusic);

    // The count is the size of the whole old set, spared clips included: it says 3 even when the
    // transition clip and the music both stay loaded.
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"UnLoading 3 sounds for previous screen",
                                                         "Loading sounds for screen 5",
                                                         "Number of sounds loaded: 2"}));
    // The transition clip comes first although background_music was written first, so the set does
    // not follow the order of writing.
    ASSERT_EQ(old[0]->name(), "4 - Breakfast - 01-03(Transition)");
    EXPECT_TRUE(Resources::IsLoaded("Screen3/" + kWalk)) << "still loaded";
    EXPECT_EQ(Resources::IsLoaded("Screen3/background_music"), c.musicSpared);
    EXPECT_FALSE(Resources::IsLoaded("Screen3/walk steps")) << "unloaded";
    std::vector<std::string> names;
    for (const engine::AudioClipPtr& clip : *audio.sounds)
        names.push_back(clip->name());
    // The new set is complete even when the old music plays on: it holds Screen4's own
    // background_music under the same name.
    EXPECT_EQ(names, (std::vector<std::string>{kEat, "background_music"}));
    EXPECT_FALSE(audio.sound2IsPaused()) << "effect flags clear at each change";
    EXPECT_EQ(audio.IsBackgroundMusicPlaying(), c.musicSpared)
        << "a kept music plays on; one unloaded fades with the rest";
    EXPECT_TRUE(audio.soundsAudioSource2->isPlaying()) << "transition loops play on";
    EXPECT_FALSE(audio.soundsAudioSource3->isPlaying()) << "the old screen's own loop ends";
}

INSTANTIATE_TEST_SUITE_P(AudioManager, ScreenChange,
                         ::testing::Values(ScreenChangeCase{true, true},
                                           ScreenChangeCase{false, false}));

// While a screen plays, the folder of the screen after it is decoded on the
// loader's thread; from the menu, also the folder of a stored game's screen.
TEST_F(AudioManagerTest, TheFoldersThatMayComeNextAreDecodedAhead) {
    // The lengths differ so that a byte total tells which folders were decoded: 1 s each for the
    // menu and Screen1, 2 s for Screen6, 4 s for the bike screen.
    WriteClip("OpeningScreen/background_music", 1.0);
    WriteClip("Screen1/background_music", 1.0);
    WriteClip("Screen6/background_music", 2.0);
    WriteClip("BikeScreen/background_music", 4.0);
    // One second of mono float samples is 8000 * 4 = 32000 bytes.
    const std::size_t second = 8000 * sizeof(float);  // of the 8 kHz test clips
    general().lastScreenPlayed = 7;                   // the shower, folder Screen6
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(0, false);
    // Decoding runs on another thread, so the total is settled only after this wait.
    Resources::WaitForFetches();
    // 1 s + 2 s = 96000 bytes. The menu's own clip is in use by the current set and is not part of
    // the total.
    EXPECT_EQ(Resources::KeptBytes(), 3 * second) << "Screen1 and Screen6";

    audio.PrepareAudioForScreen(7, false);
    Resources::WaitForFetches();
    EXPECT_FALSE(Resources::IsLoaded("OpeningScreen/background_music"));
    // Screen6's 2 s leave the total now that its set is in use, and the menu's 1 s joins it:
    // unloaded, but still kept decoded. That makes 6 s, or 192000 bytes.
    EXPECT_EQ(Resources::KeptBytes(), (1 + 1 + 4) * second)
        << "the menu's, unloaded; Screen1's, still kept; the bike screen's, fetched";
}

// Sound 2 and the music are given known clips and settings first, so that a failed lookup which
// still touched a channel would show.
TEST_F(AudioManagerTest, AMissingClipDoesNothingAndSaysNothing) {
    WriteClips("Screen4", {kEat});
    WriteClips("Screen3", {"background_music"});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(4, false);
    audio.PlayBackgroundMusicScreen(-1, 1, true);
    // Screen4 has no music of its own, so the music now playing belongs to no clip in the current
    // set.
    audio.PrepareAudioForScreen(5, true);
    // Volume 0.5 and pitch 1.5 differ from the defaults and from the values of the failing call
    // below.
    audio.PlaySound2(kEat, true, 0, 0.5f, 1.5f);
    capture.Clear();

    audio.PlaySound("4 - breakfast - 04VevoEats");  // the case differs
    audio.PlaySound2("nothing", false, 0, 1, 1);
    audio.PlaySound3("nothing", false, 2, 1);
    // This clip is loaded, but in the screen's set; general sounds are looked up in the general
    // set alone.
    audio.PlayGeneralSound(kEat, false);
    // With -1 the music is looked up in the current set, which has none. The channel must keep its
    // clip and its volume of 1, not take 0.2.
    audio.PlayBackgroundMusicScreen(-1, 0.2f, false);
    audio.PlayPartyMusicScreen(1);
    // Runs past the 2 s delay given to sound 3, so a play wrongly left waiting would have started
    // by now.
    RunSeconds(3);

    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(audio.soundsAudioSource->voiceCount(), 0);
    EXPECT_EQ(audio.soundsAudioSource2->clip()->name(), kEat);
    EXPECT_EQ(audio.soundsAudioSource2->volume(), 0.5f);
    EXPECT_EQ(audio.soundsAudioSource2->pitch(), 1.5f);
    EXPECT_FALSE(audio.soundsAudioSource3->isPlaying());
    EXPECT_FALSE(audio.soundsAudioGenerealSource->isPlaying());
    EXPECT_EQ(audio.backgroundMusicAudioSource->clip()->name(), "background_music");
    EXPECT_EQ(audio.backgroundMusicAudioSource->volume(), 1.0f);
    EXPECT_TRUE(audio.IsBackgroundMusicPlaying()) << "the carried-over music goes on";
}

TEST_F(AudioManagerTest, PlaySound2WithADelayWaitsInGameTimeThenPlaysAtTheSoundsVolume) {
    WriteClips("Screen3", {kWalk});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(4, false);
    general().soundsVolume = 0.8f;
    AudioChannel& channel = *audio.soundsAudioSource2;

    audio.PlaySound2(kWalk, false, 2.5f, 0.5f, 1.2f);
    // Clip, pitch and volume are set at the call, before the delay: 0.5 * 0.8 = 0.4. Only the
    // start waits.
    EXPECT_EQ(channel.clip()->name(), kWalk);
    EXPECT_EQ(channel.pitch(), 1.2f);
    EXPECT_FLOAT_EQ(channel.volume(), 0.4f);
    EXPECT_FALSE(channel.isPlaying());

    // Five seconds pass with game time stopped. If the delay ran on real time, its 2.5 s would be
    // over here.
    world.SetTimeScale(0);
    RunSeconds(5);
    world.SetTimeScale(1);
    audio.StopSound2();  // a stop leaves the waiting play alone
    // 2.4 s and then 0.1 s of game time make up the 2.5 s, which pins the start to the end of the
    // delay.
    runner.RunGameSeconds(2.4);
    EXPECT_FALSE(channel.isPlaying());
    runner.RunGameSeconds(0.1);
    EXPECT_TRUE(channel.isPlaying());
    // The start sets the volume again from the setting alone, so the caller's factor of 0.5 no
    // longer counts.
    EXPECT_FLOAT_EQ(channel.volume(), 0.8f);
    EXPECT_FALSE(channel.loop());
}

TEST_F(AudioManagerTest, ImmediatePlaysSetTheirChannelsFromTheSettings) {
    WriteClips("Screen4", {kEat, "crunch"});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(5, false);
    general().soundsVolume = 0.5f;

    audio.PlaySound3(kEat, true, 0, 0.5f);
    AudioChannel& sound3 = *audio.soundsAudioSource3;
    EXPECT_TRUE(sound3.isPlaying());
    EXPECT_TRUE(sound3.loop());
    // The caller's factor times the setting: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(sound3.volume(), 0.25f);
    EXPECT_EQ(sound3.pitch(), 1.0f) << "sound 3 has no pitch";

    audio.PlaySound3("crunch", false, 0, 1);
    EXPECT_EQ(sound3.clip()->name(), "crunch") << "a new clip replaces the one before";
    // Sound 3 holds one voice: the loop before it ended when the new clip took over, unlike the
    // one-shots of sound 1, which overlap.
    EXPECT_EQ(sound3.voiceCount(), 1);
}

TEST_F(AudioManagerTest, TwoOneShotsOverlapAtTheSoundsVolumeAndOneStopEndsBoth) {
    WriteClips("Screen4", {kEat});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(5, false);
    general().soundsVolume = 0.5f;

    audio.PlaySound(kEat);
    audio.PlaySound(kEat);
    AudioChannel& sound1 = *audio.soundsAudioSource;
    EXPECT_EQ(sound1.voiceCount(), 2);
    EXPECT_TRUE(sound1.isPlaying());
    // The setting is applied to each one-shot and not to the channel; applied to both, it would
    // count twice.
    EXPECT_EQ(sound1.volume(), 1.0f) << "the channel itself stays at full volume";
    // Two voices, each the clip's level of 0.5 at a volume of 0.5, add up to 0.5.
    EXPECT_FLOAT_EQ(MixOnce(), 2 * 0.5f * 0.5f);

    audio.StopSound();
    EXPECT_EQ(sound1.voiceCount(), 0);
    EXPECT_EQ(MixOnce(), 0.0f);
}

TEST_F(AudioManagerTest, EffectsComeFromTheScreenSetThenFromPipesWhileLoaded) {
    WriteClips("Screen4", {"flow"});
    WriteClips("Pipes", {"flow", "drip"});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(5, false);
    // The clip is on disk in Pipes, but a play searches loaded sets and does not load one.
    audio.PlaySound("drip");
    EXPECT_EQ(audio.soundsAudioSource->voiceCount(), 0) << "no pipes yet";

    capture.Clear();
    audio.PreparePipesAudio();
    // Loading the pipes twice, and unloading them twice below, must act once; the three log lines
    // at the end prove it.
    audio.PreparePipesAudio();
    audio.PlaySound2("flow", false, 0, 1, 1);
    // Both folders hold a "flow", so the name would not tell them apart; the clip itself is
    // compared.
    EXPECT_EQ(audio.soundsAudioSource2->clip(), audio.sounds->at(0)) << "screen set first";
    audio.PlaySound("drip");
    EXPECT_EQ(audio.soundsAudioSource->voiceCount(), 1);

    audio.UnLoadPipesAudio();
    audio.UnLoadPipesAudio();
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"Loading sounds for pipes screens",
                                        "Number of sounds loaded: 2", "UnLoading 2 pipes sounds"}));
    EXPECT_FALSE(audio.pipeSounds.has_value());
    EXPECT_FALSE(Resources::IsLoaded("Pipes/drip"));
}

TEST_F(AudioManagerTest, DisabledSoundsStartNothingButTheMusicIsStillSetUp) {
    WriteClips("Screen4", {"background_music", kEat});
    WriteClip("party_music");
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(5, false);
    // This switch silences music as well as effects. The music volume is set to a value other than
    // 1 so that the set-up can be seen.
    general().soundsEnabled = false;
    general().musicVolume = 0.5f;

    audio.PlaySound(kEat);
    audio.PlaySound2(kEat, false, 0, 1, 1);
    audio.PlaySound3(kEat, false, 0, 1);
    audio.PlayBackgroundMusicScreen(-1, 0.5f, true);
    audio.PlayPartyMusicScreen(1);
    audio.ContinueBackgroundMusicScreen();

    EXPECT_EQ(world.system<engine::AudioSystem>().mixer().VoiceCount(), 0);
    AudioChannel& music = *audio.backgroundMusicAudioSource;
    // The party music call leaves the channel alone while sounds are off, so the screen's music is
    // still the clip that is set.
    EXPECT_EQ(music.clip()->name(), "background_music");
    // 0.5 from the caller times the 0.5 setting.
    EXPECT_FLOAT_EQ(music.volume(), 0.25f);
    EXPECT_TRUE(music.loop());
    // A disabled effect returns before it touches its channel, whereas the music gets its clip,
    // volume and loop.
    EXPECT_EQ(audio.soundsAudioSource2->clip(), nullptr);
}

TEST_F(AudioManagerTest, MusicByIndexComesFromThatScreensFolderAndPartyMusicLoops) {
    WriteClips("OpeningScreen", {"background_music"});
    WriteClip("party_music");
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(5, false);  // an empty set: Screen4 is not there
    general().musicVolume = 0.5f;
    AudioChannel& music = *audio.backgroundMusicAudioSource;

    // An index of 0 or more loads from that screen's folder, whatever set is current; here the
    // current set is empty.
    audio.PlayBackgroundMusicScreen(0, 0.8f, false);
    EXPECT_EQ(music.clip(), Resources::LoadClip("OpeningScreen/background_music"));
    // 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    EXPECT_TRUE(audio.IsBackgroundMusicPlaying());

    audio.PlayPartyMusicScreen(0.5f);
    EXPECT_EQ(music.clip()->name(), "party_music");
    EXPECT_TRUE(music.loop());
    EXPECT_FLOAT_EQ(music.volume(), 0.25f);

    audio.PlayBackgroundMusicScreen(3, 1, true);  // Screen2 has no music
    // A named screen without music clears the channel and ends the party music. With -1 a missing
    // clip leaves the playing music as it is.
    EXPECT_EQ(music.clip(), nullptr);
    EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
}

// The player's setting, the channel volume it leads to for a caller's factor of 1, and the factor
// the manager reports back.
struct MusicVolumeCase {
    float musicVolume;
    float channelVolume;
    float reported;
};

class BackgroundMusicVolume : public AudioManagerTest,
                              public ::testing::WithParamInterface<MusicVolumeCase> {};

TEST_P(BackgroundMusicVolume, IsTheCallersFactorOrZeroWithoutMusicVolume) {
    const MusicVolumeCase& c = GetParam();
    WriteClips("OpeningScreen", {"background_music"});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(0, false);
    general().musicVolume = c.musicVolume;
    audio.PlayBackgroundMusicScreen(-1, 1, true);
    EXPECT_FLOAT_EQ(audio.backgroundMusicAudioSource->volume(), c.channelVolume);
    EXPECT_FLOAT_EQ(audio.GetBackgroundMusicVolume(), c.reported);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, BackgroundMusicVolume,
                         ::testing::Values(MusicVolumeCase{0.5f, 0.5f, 1.0f},
                                           MusicVolumeCase{0.0f, 0.0f, 0.0f},
                                           MusicVolumeCase{1.0f, 1.0f, 1.0f}));

TEST_F(AudioManagerTest, AVolumeChangeIsImmediateOrATweenInGameTime) {
    AudioManager& audio = Audio();
    general().musicVolume = 0.5f;
    AudioChannel& music = *audio.backgroundMusicAudioSource;

    // A duration of 0 applies the change at once, and the target is scaled by the setting: 0.5 *
    // 0.5 = 0.25. No clip is needed for it.
    audio.BackgroundMusicVolumeChange(0.5f, 0);
    EXPECT_FLOAT_EQ(music.volume(), 0.25f);

    // Heads for 1.0 * 0.5 = 0.5 over one second of game time.
    audio.BackgroundMusicVolumeChange(1.0f, 1.0f);
    world.SetTimeScale(0);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(music.volume(), 0.25f) << "held while the game is paused";
    world.SetTimeScale(1);
    runner.RunGameSeconds(0.5);
    // Halfway through, the volume need only lie between the two ends, so the test does not fix the
    // shape of the tween.
    EXPECT_GT(music.volume(), 0.25f);
    EXPECT_LT(music.volume(), 0.5f);
    runner.RunGameSeconds(0.5);
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.GetBackgroundMusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, OperationsBeforeInitializeWarnInsteadOfFailing) {
    // Takes the instance directly, because Audio() would initialise it. The log is cleared next,
    // as creating the instance writes a message of its own.
    AudioManager* audio = AudioManager::Instance();
    capture.Clear();
    audio->PlaySound(kEat);
    audio->FadeOutAllSounds();
    EXPECT_FALSE(audio->IsBackgroundMusicPlaying());
    EXPECT_TRUE(capture.Contains("AudioManager.PlaySound called before Initialize: no channel"));
    EXPECT_TRUE(
        capture.Contains("AudioManager.FadeOutAllSounds called before Initialize: no channel"));
}

TEST_F(AudioManagerTest, AScreenIndexWithoutAFolderIsRefusedWithAWarning) {
    WriteClips("Screen4", {kEat});
    AudioManager& audio = Audio();
    audio.PrepareAudioForScreen(5, false);
    capture.Clear();
    // Both calls are just outside what is accepted: 14 has no folder, and -2 lies below the -1
    // that stands for the current set.
    audio.PrepareAudioForScreen(14, false);
    audio.PlayBackgroundMusicScreen(-2, 1, true);
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "No clip folder for screen 14; the screen's sounds stay as they are",
                  "No clip folder for screen -2; the music stays as it is"}));
    // The refused change came before any unloading, so Screen4's single clip is still there.
    ASSERT_TRUE(audio.sounds.has_value());
    EXPECT_EQ(audio.sounds->size(), 1u);
}

// A screen whose clips are gone, or stand as a folder or a FIFO, would play in
// silence: each one it expects says why, once per load, and the game goes on.
TEST_F(AudioManagerTest, EachExpectedClipThatCannotLoadWarnsOnceSayingWhy) {
    const std::string shake = AudioManager::Sound_vevoShowerScreen_shake;
    const std::string stream = AudioManager::Sound_vevoShowerScreen_stream;
    const std::string sigh = AudioManager::Sound_vevoShowerScreen_sigh;
    // Three of the screen's clips are sound. The other four fail in different ways: shake is
    // absent, stream is a folder, background_music is a FIFO and sigh holds bytes that do not
    // decode.
    WriteClips("Screen6", {AudioManager::Sound_vevoShowerScreen_burn,
                           AudioManager::Sound_vevoShowerScreen_faucet,
                           AudioManager::Sound_vevoShowerScreen_freeze});
    const std::filesystem::path shower = folder.path() / "Screen6";
    std::filesystem::create_directories(shower / (stream + ".wav"));
    // Opening a FIFO for reading blocks until something writes to it, so a loader that opened this
    // one would hang the test.
    ASSERT_EQ(mkfifo((shower / "background_music.wav").c_str(), 0600), 0);
    audio_testing::WriteBytes(shower / (sigh + ".wav"), "not a sound");
    AudioManager& audio = Audio();
    capture.Clear();

    audio.PrepareAudioForScreen(7, false);
    // Asks for the same unusable music again; the warning given by the load must not be repeated.
    audio.PlayBackgroundMusicScreen(7, 1, true);  // the FIFO is never opened

    const std::vector<std::string> warnings = capture.texts(engine::LogLevel::Warning);
    // The decoder's message comes first, since it is written while the folder loads. It also
    // stands as the one warning for sigh, which gets no second line saying that it will not be
    // heard.
    const std::vector<std::string> expected = {
        "Cannot load audio clip " + (shower / (sigh + ".wav")).string(),
        "Sound '" + shake + "' of Screen6 cannot be loaded (no " + (shower / shake).string() +
            ".wav, .ogg or .flac file); it will not be heard",
        "Sound '" + stream + "' of Screen6 cannot be loaded (" +
            (shower / (stream + ".wav")).string() + " is a folder); it will not be heard",
        "Sound 'background_music' of Screen6 cannot be loaded (" +
            (shower / "background_music.wav").string() + " is a FIFO); it will not be heard",
    };
    // Must stop the test on a mismatch, because the lines below index warnings by the expected
    // count.
    ASSERT_EQ(warnings.size(), expected.size()) << ::testing::PrintToString(warnings);
    // Compares the beginning alone: rfind from position 0 gives 0 exactly when the text starts
    // with the expected part. The rest is the decoder's wording.
    EXPECT_EQ(warnings[0].rfind(expected[0], 0), 0u) << warnings[0] << ": the decoder's own";
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(warnings[i], expected[i]);
    // The clips that did load stay usable; one bad file does not empty the set.
    EXPECT_EQ(audio.sounds->size(), 3u);
    EXPECT_FALSE(audio.backgroundMusicAudioSource->isPlaying());
}

}  // namespace
}  // namespace game::testing
