#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_catalogue.h"
#include "audio/sound_names.h"
#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "shell/singleton.h"

namespace game {

// The game's one sound service: five channels on its own object, the general,
// screen and "Pipes" clip sets, and the pause, resume and fades of the pause
// menu. Screens name sounds by the Sound_ strings it inherits (or by
// "background_music"); a clip missing from the searched set plays nothing.
// Volumes come from the player data's General record at each call.
class AudioManager : public Singleton<AudioManager>, public SoundNames {
  public:
    static constexpr const char* kTypeName = "AudioManager";
    static constexpr int kScreenCount = 14;
    static_assert(sound_catalogue::kScreens.size() == kScreenCount);
    // Each screen folder's music clip.
    inline static const std::string kBackgroundMusic = "background_music";

    // A loaded folder of clips (possibly none); nullopt while not loaded.
    using ClipSet = std::optional<std::vector<engine::AudioClipPtr>>;

    // Channels, made by Initialize in this order.
    engine::Ref<engine::AudioChannel> soundsAudioGenerealSource;  // general
    engine::Ref<engine::AudioChannel> soundsAudioSource;          // sound 1: overlapping one-shots
    engine::Ref<engine::AudioChannel> soundsAudioSource2;         // sound 2: one clip, with pitch
    engine::Ref<engine::AudioChannel> soundsAudioSource3;         // sound 3: one clip
    engine::Ref<engine::AudioChannel> backgroundMusicAudioSource;

    ClipSet sounds;         // the screen now shown
    ClipSet pipeSounds;     // "Pipes", between PreparePipesAudio and UnLoadPipesAudio
    ClipSet generalSounds;  // "General", loaded once

    // The clip folder of each screen, by screen index (the sound catalogue's).
    std::array<std::string, kScreenCount> ScreenNames = CatalogueScreenNames();

    // The last fade started by FadeOutAllSounds or FadeInAllSounds.
    engine::RoutineHandle fadeCO;

    // Set-up and clip sets (audio_clip_sets.cpp).
    void Initialize();
    void PrepareGeneralSounds();
    void PreparePipesAudio();
    void UnLoadPipesAudio();
    // Swaps the screen set for the folder of `screenIndex`, sparing the music
    // when it is kept and every clip whose name ends in "(Transition)". The
    // voices of the clips it unloads fade out. A pause whatever its way out
    // ends here: every channel plays again, the kept music at its level.
    void PrepareAudioForScreen(int screenIndex, bool keepBackgroundMusic);

    // Effects: nothing at all while sounds are disabled.
    void PlaySound(const std::string& sound);
    void PlaySound2(const std::string& sound, bool loop, float delay, float volume, float pitch);
    void PlaySound3(const std::string& sound, bool loop, float delay, float volume);
    void PlayGeneralSound(const std::string& sound, bool loop);

    // Background music. Index -1: the current screen set's music.
    void PlayBackgroundMusicScreen(int screenIndex, float volume, bool loop);
    void PlayPartyMusicScreen(float volume);
    void ContinueBackgroundMusicScreen();
    void StopBackgroundMusic();
    bool IsBackgroundMusicPlaying() const;
    // The caller-level factor: channel volume over musicVolume (0 when that is 0).
    float GetBackgroundMusicVolume() const;
    void BackgroundMusicVolumeChange(float toVolume, float effectTime);

    // Single channels (audio_pause.cpp). Note PauseSound1 pauses sound 2 and
    // PauseSound2 pauses sound 3.
    void PauseGeneralSound();
    void PauseSound();
    void PauseSound1();
    void PauseSound2();
    void PauseBackgroundMusic();
    void ContinueGeneralSound();
    void ContinueSound();
    void ContinueSound2();
    void ContinueSound3();
    void ContinueBackgroundMusic();
    void StopGeneralSound();
    void StopSound();
    void StopSound2();
    void StopSound3();

    // Groups.
    void PauseAllSounds();
    void ContinueAllSounds();
    // Every channel but the background music.
    void StopAllSound();
    // The whole game's pause and resume: effects pause, a looping music fades
    // in real time (the game's time scale is 0 meanwhile), another music
    // pauses. After a pause the music always fades back to the level it had
    // before it (its factor, noted then), under the musicVolume set at the
    // time of the resume.
    void FadeOutAllSounds();
    void FadeInAllSounds();
    // The factor of the music's volume over musicVolume noted by the last
    // pause (1 before any): what the music returns to.
    float musicLevelBeforePause() const { return mMusicLevelBeforePause; }
    // Moves the channel's volume linearly to targetVolume over `duration` real
    // seconds, one step per frame; the caller starts it.
    static engine::Routine StartFade(engine::AudioChannel& audioSource, float duration,
                                     float targetVolume);

    // Paused by the pause operations, not yet continued.
    bool soundGeneral1IsPaused() const { return mSoundGeneral1IsPaused; }
    bool sound1IsPaused() const { return mSound1IsPaused; }
    bool sound2IsPaused() const { return mSound2IsPaused; }
    bool sound3IsPaused() const { return mSound3IsPaused; }
    bool backgroundMusicIsPaused() const { return mBackgroundMusicIsPaused; }

  private:
    static std::array<std::string, kScreenCount> CatalogueScreenNames() {
        std::array<std::string, kScreenCount> names;
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = std::string(sound_catalogue::kScreens[i].name);
        return names;
    }
    static engine::AudioClipPtr GetSound(const ClipSet& list, const std::string& sound);
    // The screen set, then "Pipes" when loaded.
    engine::AudioClipPtr FindEffect(const std::string& sound) const;
    // The channel, or null with a warning when Initialize has not made it.
    engine::AudioChannel* Channel(const engine::Ref<engine::AudioChannel>& channel,
                                  const char* operation) const;
    void FetchNextScreensAhead(int screenIndex);
    // The screen change's end of a pause that the player left by "Main menu"
    // or that is still on: no channel stays held, no fade runs on.
    void EndPauseHolds(bool keepBackgroundMusic);
    engine::Routine PlaySound2Delayed(float delay);
    engine::Routine PlaySound3Delayed(float delay);
    static engine::Routine Fade(engine::Ref<engine::AudioChannel> audioSource, float duration,
                                float targetVolume);

    bool mSoundGeneral1IsPaused = false;
    bool mSound1IsPaused = false;
    bool mSound2IsPaused = false;
    bool mSound3IsPaused = false;
    bool mBackgroundMusicIsPaused = false;
    float mMusicLevelBeforePause = 1.0f;
    // From FadeOutAllSounds to FadeInAllSounds or the next screen change.
    bool mPauseHoldsSound = false;
};

}  // namespace game
