/*
 * Turns a channel's calls into bus and voice operations on the shared mixer. OnCreate takes the
 * mixer and makes the bus; until then the setters only fill fields, which OnCreate or a later Play
 * hands on. The main voice is tracked by id, while one-shots are reached only through the bus.
 * Once ReleaseBus drops the mixer, Play and PlayOneShot are refused.
 */
#include "engine/audio/audio_channel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// Does nothing if OnDestroy already released the bus, since mMixer is null by then.
AudioChannel::~AudioChannel() {
    ReleaseBus();
}

void AudioChannel::OnCreate() {
    mMixer = world().system<AudioSystem>().sharedMixer();
    mBus = mMixer->CreateBus();
    mMixer->SetBusVolume(mBus, mVolume);
    mMixer->SetBusPitch(mBus, mPitch);
}

void AudioChannel::OnDisable() {
    Stop();
}

void AudioChannel::OnDestroy() {
    ReleaseBus();
}

void AudioChannel::ReleaseBus() {
    if (!mMixer) return;
    mMixer->RemoveBus(mBus);
    mMixer.reset();
    mMain = {};
}

void AudioChannel::SetClip(AudioClipPtr clip) {
    if (clip == mClip) return;
    StopMain();
    mClip = std::move(clip);
}

void AudioChannel::SetVolume(float volume) {
    // The finite check comes first because clamp would let NaN through: 1.5 becomes 1, but
    // infinity becomes 0.
    mVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (mMixer) mMixer->SetBusVolume(mBus, mVolume);
}

void AudioChannel::SetPitch(float pitch) {
    mPitch = pitch;
    if (mMixer) mMixer->SetBusPitch(mBus, mPitch);
}

void AudioChannel::SetLoop(bool loop) {
    mLoop = loop;
    if (mMixer) mMixer->SetLoop(mMain, mLoop);
}

void AudioChannel::Play() {
    if (!isActiveAndEnabled() || !mMixer) {
        Log::Warning("AudioChannel on '" + sceneObject().name() + "' is not active: Play ignored");
        return;
    }
    // If only one-shots were paused there is no main voice to resume, so this falls through and
    // starts the clip from the beginning.
    if (mPaused && MainIsAlive()) {
        UnPause();
        return;
    }
    StopMain();
    // Lifts a leftover pause, or the new voice would start on a held bus.
    UnPause();
    VoiceSettings settings;
    settings.loop = mLoop;
    settings.bus = mBus;
    mMain = mMixer->Play(mClip, settings);
}

void AudioChannel::Pause() {
    mPaused = true;
    if (mMixer) mMixer->SetBusPaused(mBus, true);
}

void AudioChannel::UnPause() {
    if (!mPaused) return;
    mPaused = false;
    if (mMixer) mMixer->SetBusPaused(mBus, false);
}

void AudioChannel::Stop() {
    if (mMixer) mMixer->StopBus(mBus);
    mMain = {};
    UnPause();
}

bool AudioChannel::isPlaying() const {
    return mMixer && mMixer->IsBusSounding(mBus);
}

void AudioChannel::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled() || !mMixer) {
        Log::Warning("AudioChannel on '" + sceneObject().name() +
                     "' is not active: PlayOneShot ignored");
        return;
    }
    VoiceSettings settings;
    // Only the scale goes on the voice; the bus carries mVolume, so later volume changes still
    // reach this one-shot.
    settings.volume = volumeScale;
    settings.bus = mBus;
    mMixer->Play(std::move(clip), settings);
}

double AudioChannel::time() const {
    if (!mMixer) return 0.0;
    return mMixer->Position(mMain).value_or(0.0);
}

int AudioChannel::voiceCount() const {
    return mMixer ? mMixer->VoiceCount(mBus) : 0;
}

void AudioChannel::StopMain() {
    if (mMixer) mMixer->Stop(mMain);
    mMain = {};
}

bool AudioChannel::MainIsAlive() const {
    return mMixer && mMixer->State(mMain) != VoiceState::Gone;
}

}  // namespace engine
