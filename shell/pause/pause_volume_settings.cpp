#include "shell/pause/pause_volume_settings.h"

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "engine/audio/audio_channel.h"

namespace game {
namespace {

PlayerDataVO::General* Settings() {
    MyGameManager* manager = MyGameManager::Instance();
    return manager ? &manager->playerData().general : nullptr;
}

// Keeps what the screen asked of the channel (its volume over the old
// setting); without an old setting to divide by, the new one alone.
void Rescale(const engine::Ref<engine::AudioChannel>& channel, float from, float to) {
    if (!channel) return;
    channel->SetVolume(from > 0 ? channel->volume() * to / from : to);
}

}  // namespace

void PauseVolumeSettings::OnGamePausing() {
    PlayerDataVO::General* settings = Settings();
    if (!settings) return;
    if (musicSlider) musicSlider->SetValue(settings->musicVolume);
    if (soundsSlider) soundsSlider->SetValue(settings->soundsVolume);
}

// The audio service's resume brings the music back to its level under the
// musicVolume now set.
void PauseVolumeSettings::OnGameResumed() {
    SaveIfChanged();
}

void PauseVolumeSettings::OnLeaving() {
    SaveIfChanged();
}

void PauseVolumeSettings::OnMusicVolumeChanged(float value) {
    PlayerDataVO::General* settings = Settings();
    if (!settings) return;
    settings->musicVolume = value;
    mChanged = true;
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->backgroundMusicAudioSource) return;
    // The player wants to hear the new level now, pause or not.
    if (audio->fadeCO.running()) audio->StopRoutine(audio->fadeCO);
    audio->BackgroundMusicVolumeChange(audio->musicLevelBeforePause(), 0);
}

void PauseVolumeSettings::OnSoundsVolumeChanged(float value) {
    PlayerDataVO::General* settings = Settings();
    if (!settings) return;
    const float old = settings->soundsVolume;
    settings->soundsVolume = value;
    mChanged = true;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Sound 1 stays at full volume: its one-shots carry the setting.
    Rescale(audio->soundsAudioGenerealSource, old, value);
    Rescale(audio->soundsAudioSource2, old, value);
    Rescale(audio->soundsAudioSource3, old, value);
}

void PauseVolumeSettings::OnSoundsVolumeReleased(float /*value*/) {
    // The general channel is the one the pause leaves playing.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayGeneralSound(AudioManager::Sound_general_button_click, false);
}

void PauseVolumeSettings::SaveIfChanged() {
    if (!mChanged) return;
    mChanged = false;
    if (MyGameManager* manager = MyGameManager::Instance()) manager->SaveData();
}

}  // namespace game
