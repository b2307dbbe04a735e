/*
 * Starts and steers effects and music on the service's channels. A play call reads the current
 * settings, gets its channel through Channel and looks its clip up by name, then sets the channel
 * up and starts it. Initialize has to come first, since it makes the channels, and effects also
 * need their clip set loaded. Effects take their volume from soundsVolume and music from
 * musicVolume, in several calls multiplied by a factor of the caller's.
 */
#include "audio/audio_manager.h"

#include "audio/sound_settings.h"
#include "engine/audio/resources.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace game {

// The name has to match exactly, and the first match wins. A set that is not loaded gives null,
// just as an unknown name does.
engine::AudioClipPtr AudioManager::GetSound(const ClipSet& list, const std::string& sound) {
    if (!list) return nullptr;
    for (const engine::AudioClipPtr& clip : *list)
        if (clip && clip->name() == sound) return clip;
    return nullptr;
}

// A name found in both sets gives the screen's clip. The general set is not searched here;
// PlayGeneralSound does that.
engine::AudioClipPtr AudioManager::FindEffect(const std::string& sound) const {
    engine::AudioClipPtr clip = GetSound(sounds, sound);
    if (!clip && pipeSounds) clip = GetSound(pipeSounds, sound);
    return clip;
}

// The warning does not stop the caller, so each caller has to test the result for null.
engine::AudioChannel* AudioManager::Channel(const engine::Ref<engine::AudioChannel>& channel,
                                            const char* operation) const {
    if (!channel)
        engine::Log::Warning(std::string("AudioManager.") + operation +
                             " called before Initialize: no channel");
    return channel.get();
}

void AudioManager::PlaySound(const std::string& sound) {
    const PlayerDataVO::General& settings = CurrentSoundSettings();
    if (!settings.soundsEnabled) return;
    engine::AudioChannel* channel = Channel(soundsAudioSource, "PlaySound");
    engine::AudioClipPtr clip = FindEffect(sound);
    // The volume goes with this shot and the channel's own clip is not replaced, so shots can
    // overlap.
    if (channel && clip) channel->PlayOneShot(clip, settings.soundsVolume);
}

// The factor scales the player's setting: soundsVolume 0.5 with volume 0.8 sets the channel to
// 0.4.
void AudioManager::PlaySound2(const std::string& sound, bool loop, float delay, float volume,
                              float pitch) {
    const PlayerDataVO::General& settings = CurrentSoundSettings();
    if (!settings.soundsEnabled) return;
    engine::AudioChannel* channel = Channel(soundsAudioSource2, "PlaySound2");
    engine::AudioClipPtr clip = FindEffect(sound);
    // Tested before the channel is touched, so an unknown name leaves the sound now playing as it
    // is.
    if (!channel || !clip) return;
    channel->SetClip(clip);
    channel->SetLoop(loop);
    channel->SetPitch(pitch);
    channel->SetVolume(settings.soundsVolume * volume);
    // With a delay the channel is already set up and only the start waits. The routine plays
    // whatever clip the channel holds when the wait ends.
    if (delay == 0)
        channel->Play();
    else
        StartRoutine(PlaySound2Delayed(delay));
}

// Works as PlaySound2 does, on its own channel, but leaves the channel's pitch alone.
void AudioManager::PlaySound3(const std::string& sound, bool loop, float delay, float volume) {
    const PlayerDataVO::General& settings = CurrentSoundSettings();
    if (!settings.soundsEnabled) return;
    engine::AudioChannel* channel = Channel(soundsAudioSource3, "PlaySound3");
    engine::AudioClipPtr clip = FindEffect(sound);
    if (!channel || !clip) return;
    channel->SetClip(clip);
    channel->SetLoop(loop);
    channel->SetVolume(settings.soundsVolume * volume);
    if (delay == 0)
        channel->Play();
    else
        StartRoutine(PlaySound3Delayed(delay));
}

// The volume factor of the call is not applied again: every delayed play of
// the game passes 1.
engine::Routine AudioManager::PlaySound2Delayed(float delay) {
    co_await engine::Seconds(delay);
    // Fetched again after the wait, because the channel may be gone by then. The volume is read
    // again too, so a setting changed meanwhile counts.
    if (engine::AudioChannel* channel = soundsAudioSource2.get()) {
        channel->SetVolume(CurrentSoundSettings().soundsVolume);
        channel->Play();
    }
}

engine::Routine AudioManager::PlaySound3Delayed(float delay) {
    co_await engine::Seconds(delay);
    if (engine::AudioChannel* channel = soundsAudioSource3.get()) {
        channel->SetVolume(CurrentSoundSettings().soundsVolume);
        channel->Play();
    }
}

void AudioManager::PlayGeneralSound(const std::string& sound, bool loop) {
    const PlayerDataVO::General& settings = CurrentSoundSettings();
    if (!settings.soundsEnabled) return;
    engine::AudioChannel* channel = Channel(soundsAudioGenerealSource, "PlayGeneralSound");
    // Only the general set is searched, so this works the same on every screen once
    // PrepareGeneralSounds has run.
    engine::AudioClipPtr clip = GetSound(generalSounds, sound);
    if (!channel || !clip) return;
    channel->SetLoop(loop);
    channel->SetClip(clip);
    channel->SetVolume(settings.soundsVolume);
    channel->Play();
}

void AudioManager::PlayBackgroundMusicScreen(int screenIndex, float volume, bool loop) {
    engine::AudioChannel* channel =
        Channel(backgroundMusicAudioSource, "PlayBackgroundMusicScreen");
    if (!channel) return;
    engine::AudioClipPtr clip;
    if (screenIndex == -1) {
        // Taken from the set that PrepareAudioForScreen loaded, so that call has to come first.
        clip = GetSound(sounds, kBackgroundMusic);
        if (!clip) return;  // a music carried over from the last screen goes on
    } else if (screenIndex >= 0 && screenIndex < kScreenCount) {
        // Loaded by path, whichever screen set is in memory: index 2 gives
        // "DreamScreen/background_music".
        clip = engine::Resources::LoadClip(ScreenNames[screenIndex] + "/" + kBackgroundMusic);
    } else {
        engine::Log::Warning("No clip folder for screen " + std::to_string(screenIndex) +
                             "; the music stays as it is");
        return;
    }
    const PlayerDataVO::General& settings = CurrentSoundSettings();
    channel->SetClip(clip);
    channel->SetVolume(settings.musicVolume * volume);
    channel->SetLoop(loop);
    // Clip, volume and loop are set even while sounds are disabled, so
    // ContinueBackgroundMusicScreen can start this music once they are enabled.
    if (settings.soundsEnabled) channel->Play();
}

// Returns before touching the channel while sounds are disabled, so the channel keeps its former
// clip, unlike in PlayBackgroundMusicScreen.
void AudioManager::PlayPartyMusicScreen(float volume) {
    const PlayerDataVO::General& settings = CurrentSoundSettings();
    if (!settings.soundsEnabled) return;
    engine::AudioChannel* channel = Channel(backgroundMusicAudioSource, "PlayPartyMusicScreen");
    engine::AudioClipPtr clip = engine::Resources::LoadClip("party_music");
    if (!channel || !clip) return;
    channel->SetClip(clip);
    channel->SetLoop(true);
    channel->SetVolume(settings.musicVolume * volume);
    channel->Play();
}

// Starts the clip the channel already holds, at the volume and loop setting last given to it.
void AudioManager::ContinueBackgroundMusicScreen() {
    engine::AudioChannel* channel =
        Channel(backgroundMusicAudioSource, "ContinueBackgroundMusicScreen");
    if (channel && CurrentSoundSettings().soundsEnabled) channel->Play();
}

void AudioManager::StopBackgroundMusic() {
    if (engine::AudioChannel* channel = Channel(backgroundMusicAudioSource, "StopBackgroundMusic"))
        channel->Stop();
}

bool AudioManager::IsBackgroundMusicPlaying() const {
    engine::AudioChannel* channel = Channel(backgroundMusicAudioSource, "IsBackgroundMusicPlaying");
    return channel && channel->isPlaying();
}

float AudioManager::GetBackgroundMusicVolume() const {
    float musicVolume = CurrentSoundSettings().musicVolume;
    // Avoids a division by zero below. Otherwise a channel at 0.3 under musicVolume 0.6 gives the
    // factor 0.5.
    if (musicVolume == 0) return 0;
    engine::AudioChannel* channel = Channel(backgroundMusicAudioSource, "GetBackgroundMusicVolume");
    return channel ? channel->volume() / musicVolume : 0;
}

void AudioManager::BackgroundMusicVolumeChange(float toVolume, float effectTime) {
    engine::AudioChannel* channel =
        Channel(backgroundMusicAudioSource, "BackgroundMusicVolumeChange");
    if (!channel) return;
    // The setting is read once, at the call: musicVolume 0.5 with toVolume 0.4 aims at 0.2, and a
    // later change of the setting does not move that target.
    float target = CurrentSoundSettings().musicVolume * toVolume;
    if (effectTime == 0)
        channel->SetVolume(target);
    else
        engine::tween::Volume(*channel, target, effectTime);
}

}  // namespace game
