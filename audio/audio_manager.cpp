#include "audio/audio_manager.h"

namespace game {

void AudioManager::Initialize() {}
void AudioManager::StopBackgroundMusic() {}
void AudioManager::PrepareAudioForScreen(int /*screenIndex*/, bool /*keepBackgroundMusic*/) {}
void AudioManager::FadeOutAllSounds() {}
void AudioManager::FadeInAllSounds() {}

}  // namespace game
