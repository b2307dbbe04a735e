/*
 * Makes the audio service's channels and moves clip folders in and out of its three sets. An unset
 * optional means "not loaded", which is how the general and pipes loads know to run just once
 * until reset. The screen set is swapped at each change: old clips unloaded, the new folder loaded
 * and checked against the catalogue, likely next folders fetched ahead, then any pause ended.
 */
#include <string>

#include "audio/audio_manager.h"
#include "audio/expected_clips.h"
#include "audio/sound_settings.h"
#include "engine/audio/resources.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace game {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap round for a text
    // shorter than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Clips that must sound on into the next screen stay loaded.
bool SparedOnScreenChange(const std::string& name, bool keepBackgroundMusic) {
    if (keepBackgroundMusic && name == AudioManager::kBackgroundMusic) return true;
    return EndsWith(name, "(Transition)");
}

// Gives 0 both for a set not loaded and for an empty folder.
std::string Count(const AudioManager::ClipSet& set) {
    return std::to_string(set ? set->size() : 0);
}

}  // namespace

void AudioManager::Initialize() {
    sounds.reset();
    pipeSounds.reset();
    engine::Ref<engine::AudioChannel>* channels[] = {&soundsAudioGenerealSource, &soundsAudioSource,
                                                     &soundsAudioSource2, &soundsAudioSource3,
                                                     &backgroundMusicAudioSource};
    for (engine::Ref<engine::AudioChannel>* channel : channels) {
        // A second call keeps the channels it made the first time.
        if (!*channel) *channel = &sceneObject().AddComponent<engine::AudioChannel>();
    }
    // The general set is not reset above, so on a second call this returns at once.
    PrepareGeneralSounds();
}

void AudioManager::PrepareGeneralSounds() {
    if (generalSounds) return;
    engine::Log::Info("Loading general sounds");
    generalSounds = engine::Resources::LoadAllClips("General");
    engine::Log::Info("Number of general sounds loaded: " + Count(generalSounds));
}

void AudioManager::PreparePipesAudio() {
    if (pipeSounds) return;
    engine::Log::Info("Loading sounds for pipes screens");
    pipeSounds = engine::Resources::LoadAllClips("Pipes");
    engine::Log::Info("Number of sounds loaded: " + Count(pipeSounds));
    WarnAboutMissingClips(sound_catalogue::kPipesFolder, false, *pipeSounds);
}

void AudioManager::UnLoadPipesAudio() {
    if (!pipeSounds) return;
    engine::Log::Info("UnLoading " + Count(pipeSounds) + " pipes sounds");
    for (engine::AudioClipPtr& clip : *pipeSounds) {
        engine::Resources::UnloadClip(clip);
        clip.reset();
    }
    pipeSounds.reset();
}

// The chain goes on to the next screen (the last one back to the menu); from
// the menu a stored game goes on at the screen reached last. Their folders are
// decoded while this screen plays, so the change itself only picks them up.
void AudioManager::FetchNextScreensAhead(int screenIndex) {
    // The modulo wraps the last screen to the menu: (13 + 1) % 14 = 0.
    engine::Resources::FetchAhead(ScreenNames[(screenIndex + 1) % kScreenCount]);
    int stored = CurrentSoundSettings().lastScreenPlayed;
    // Stored 0 is the menu itself and 1 was fetched just above, so only 2 to 13 are worth a fetch;
    // the upper bound also keeps the index inside ScreenNames.
    if (screenIndex == 0 && stored > 1 && stored < kScreenCount)
        engine::Resources::FetchAhead(ScreenNames[stored]);
}

void AudioManager::PrepareAudioForScreen(int screenIndex, bool keepBackgroundMusic) {
    // Tested before anything is released: a bad index keeps the old set, and a pause in force is
    // not ended either.
    if (screenIndex < 0 || screenIndex >= kScreenCount) {
        engine::Log::Warning("No clip folder for screen " + std::to_string(screenIndex) +
                             "; the screen's sounds stay as they are");
        return;
    }
    if (sounds) {
        engine::Log::Info("UnLoading " + Count(sounds) + " sounds for previous screen");
        for (engine::AudioClipPtr& clip : *sounds) {
            // A spared clip is not unloaded, but the set still lets go of it below, so later
            // lookups by name search only the new folder.
            if (clip && !SparedOnScreenChange(clip->name(), keepBackgroundMusic))
                engine::Resources::UnloadClip(clip);
            clip.reset();
        }
        sounds.reset();
    }
    engine::Log::Info("Loading sounds for screen " + std::to_string(screenIndex));
    sounds = engine::Resources::LoadAllClips(ScreenNames[screenIndex]);
    engine::Log::Info("Number of sounds loaded: " + Count(sounds));
    WarnAboutMissingClips(ScreenNames[screenIndex], sound_catalogue::kScreens[screenIndex].music,
                          *sounds);
    FetchNextScreensAhead(screenIndex);
    EndPauseHolds(keepBackgroundMusic);
}

}  // namespace game
