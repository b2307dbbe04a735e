#include <algorithm>

#include "audio/audio_manager.h"
#include "audio/sound_settings.h"
#include "engine/core/world.h"

namespace game {
namespace {

// Used for both the fade out and the fade back.
constexpr float kPauseFadeSeconds = 0.5f;

// Pauses a sounding channel and says so; a silent one is left alone.
void PauseIfPlaying(engine::AudioChannel* channel, bool& pausedFlag) {
    // Returning here does not clear the flag, so a channel marked by an earlier pause stays
    // marked.
    if (!channel || !channel->isPlaying()) return;
    channel->Pause();
    pausedFlag = true;
}

// The flag is cleared even while sounds are disabled; only the sound waits.
void UnPauseIfPaused(engine::AudioChannel* channel, bool& pausedFlag) {
    if (!pausedFlag) return;
    pausedFlag = false;
    if (channel && CurrentSoundSettings().soundsEnabled) channel->UnPause();
}

}  // namespace

void AudioManager::PauseGeneralSound() {
    PauseIfPlaying(Channel(soundsAudioGenerealSource, "PauseGeneralSound"), mSoundGeneral1IsPaused);
}

void AudioManager::PauseSound() {
    PauseIfPlaying(Channel(soundsAudioSource, "PauseSound"), mSound1IsPaused);
}

// Undone by ContinueSound2, which reads the same flag.
void AudioManager::PauseSound1() {
    PauseIfPlaying(Channel(soundsAudioSource2, "PauseSound1"), mSound2IsPaused);
}

// Undone by ContinueSound3, which reads the same flag.
void AudioManager::PauseSound2() {
    PauseIfPlaying(Channel(soundsAudioSource3, "PauseSound2"), mSound3IsPaused);
}

void AudioManager::PauseBackgroundMusic() {
    PauseIfPlaying(Channel(backgroundMusicAudioSource, "PauseBackgroundMusic"),
                   mBackgroundMusicIsPaused);
}

void AudioManager::ContinueGeneralSound() {
    UnPauseIfPaused(Channel(soundsAudioGenerealSource, "ContinueGeneralSound"),
                    mSoundGeneral1IsPaused);
}

void AudioManager::ContinueSound() {
    UnPauseIfPaused(Channel(soundsAudioSource, "ContinueSound"), mSound1IsPaused);
}

void AudioManager::ContinueSound2() {
    UnPauseIfPaused(Channel(soundsAudioSource2, "ContinueSound2"), mSound2IsPaused);
}

void AudioManager::ContinueSound3() {
    UnPauseIfPaused(Channel(soundsAudioSource3, "ContinueSound3"), mSound3IsPaused);
}

// Play, not UnPause: a channel no longer paused starts its clip again.
void AudioManager::ContinueBackgroundMusic() {
    if (!mBackgroundMusicIsPaused) return;
    mBackgroundMusicIsPaused = false;
    engine::AudioChannel* channel = Channel(backgroundMusicAudioSource, "ContinueBackgroundMusic");
    if (channel && CurrentSoundSettings().soundsEnabled) channel->Play();
}

void AudioManager::StopGeneralSound() {
    if (engine::AudioChannel* channel = Channel(soundsAudioGenerealSource, "StopGeneralSound"))
        channel->Stop();
}

void AudioManager::StopSound() {
    if (engine::AudioChannel* channel = Channel(soundsAudioSource, "StopSound")) channel->Stop();
}

void AudioManager::StopSound2() {
    if (engine::AudioChannel* channel = Channel(soundsAudioSource2, "StopSound2")) channel->Stop();
}

void AudioManager::StopSound3() {
    if (engine::AudioChannel* channel = Channel(soundsAudioSource3, "StopSound3")) channel->Stop();
}

// The general channel is not among these; PauseGeneralSound pauses it separately.
void AudioManager::PauseAllSounds() {
    PauseSound();
    PauseSound1();
    PauseSound2();
    PauseBackgroundMusic();
}

// Each call checks its own flag, so this also fits after only some channels were paused. The
// general channel resumes only if PauseGeneralSound had marked it.
void AudioManager::ContinueAllSounds() {
    ContinueGeneralSound();
    ContinueSound();
    ContinueSound2();
    ContinueSound3();
    ContinueBackgroundMusic();
}

void AudioManager::StopAllSound() {
    StopGeneralSound();
    StopSound();
    StopSound2();
    StopSound3();
}

void AudioManager::FadeOutAllSounds() {
    PauseSound();
    PauseSound1();
    PauseSound2();
    engine::AudioChannel* music = Channel(backgroundMusicAudioSource, "FadeOutAllSounds");
    if (!music) return;
    // Half-way through the fade back the channel does not tell the level:
    // the one noted by the pause before still holds.
    if (!mPauseHoldsSound && !fadeCO.running())
        mMusicLevelBeforePause =
            CurrentSoundSettings().musicVolume > 0 ? GetBackgroundMusicVolume() : 1.0f;
    mPauseHoldsSound = true;
    // A looping music plays on at volume 0 while the game is paused.
    if (!music->loop()) {
        PauseBackgroundMusic();
        return;
    }
    if (fadeCO) StopRoutine(fadeCO);
    fadeCO = StartRoutine(StartFade(*music, kPauseFadeSeconds, 0.0f));
}

void AudioManager::FadeInAllSounds() {
    ContinueGeneralSound();
    ContinueSound();
    ContinueSound2();
    ContinueSound3();
    const bool held = mPauseHoldsSound;
    mPauseHoldsSound = false;
    ContinueBackgroundMusic();
    engine::AudioChannel* music = Channel(backgroundMusicAudioSource, "FadeInAllSounds");
    if (!music || (!held && !fadeCO)) return;
    if (fadeCO) StopRoutine(fadeCO);
    // Paused or faded, the music always comes back to its level, under the
    // player's music volume (which the pause overlay may have changed).
    float target = CurrentSoundSettings().musicVolume * mMusicLevelBeforePause;
    fadeCO = StartRoutine(StartFade(*music, kPauseFadeSeconds, target));
}

void AudioManager::EndPauseHolds(bool keepBackgroundMusic) {
    const bool fading = fadeCO.running();
    if (fading) StopRoutine(fadeCO);
    for (engine::AudioChannel* channel : {soundsAudioGenerealSource.get(), soundsAudioSource.get(),
                                          soundsAudioSource2.get(), soundsAudioSource3.get()})
        if (channel) channel->UnPause();
    mSoundGeneral1IsPaused = false;
    mSound1IsPaused = false;
    mSound2IsPaused = false;
    mSound3IsPaused = false;
    engine::AudioChannel* music = backgroundMusicAudioSource.get();
    // A music that is not kept has been stopped: nothing of it is left paused.
    if (!keepBackgroundMusic) mBackgroundMusicIsPaused = false;
    const bool held = mPauseHoldsSound;
    mPauseHoldsSound = false;
    if (!music || !keepBackgroundMusic) return;
    ContinueBackgroundMusic();
    if (held || fading)
        music->SetVolume(CurrentSoundSettings().musicVolume * mMusicLevelBeforePause);
}

// Wraps the channel in a Ref, so that the routine can notice between frames that the channel is
// gone.
engine::Routine AudioManager::StartFade(engine::AudioChannel& audioSource, float duration,
                                        float targetVolume) {
    return Fade(engine::Ref<engine::AudioChannel>(&audioSource), duration, targetVolume);
}

// Counts real frame time, so it runs while the game's time scale is 0.
engine::Routine AudioManager::Fade(engine::Ref<engine::AudioChannel> audioSource, float duration,
                                   float targetVolume) {
    if (!audioSource) co_return;
    const float startVolume = audioSource->volume();
    float currentTime = 0;
    // A duration of 0 skips the loop and leaves the volume unchanged.
    while (currentTime < duration) {
        // Time is added before the volume is set, so the first frame already moves it: from 0.4 to
        // 0 over 0.5 seconds, a frame of 0.1 gives progress 0.2 and volume 0.32.
        currentTime += audioSource->world().time().unscaledDeltaTime;
        float progress = std::clamp(currentTime / duration, 0.0f, 1.0f);
        // The last step assigns the target itself, so rounding cannot leave the music slightly off
        // it.
        audioSource->SetVolume(progress >= 1.0f
                                   ? targetVolume
                                   : startVolume + (targetVolume - startVolume) * progress);
        co_await engine::EndOfFrame();
        // The channel may have gone during the wait, and the next step would use it.
        if (!audioSource) co_return;
    }
}

}  // namespace game
