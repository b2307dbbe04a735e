#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

// A sound source on a scene object: one main clip with its loop flag, plus any
// number of overlapping one-shots, all on one bus of the world's mixer, so the
// channel's volume, pitch and pause reach every voice it started.
//
// A new channel has volume 1, pitch 1 and no loop, and plays nothing. Disabling
// or destroying it stops its voices. Main thread only; the mixer carries the
// changes to the thread that mixes.
class AudioChannel : public Component {
  public:
    AudioChannel() = default;
    ~AudioChannel() override;

    const AudioClipPtr& clip() const { return mClip; }
    // A different clip stops the main clip (the one-shots go on); Play starts it.
    void SetClip(AudioClipPtr clip);

    float volume() const { return mVolume; }
    // Clamped to 0..1; a value that is not finite counts as 0.
    void SetVolume(float volume);
    float pitch() const { return mPitch; }
    // Playback speed of every voice (2 is an octave up); 0 or less holds them silent.
    void SetPitch(float pitch);
    bool loop() const { return mLoop; }
    // Applies to the main clip, also while it plays.
    void SetLoop(bool loop);

    // A paused channel resumes where it stopped; otherwise the main clip starts
    // from the beginning (a main clip already sounding restarts). Logs a warning
    // and does nothing while the channel is not active and enabled.
    void Play();
    // Holds the main clip and the one-shots where they are.
    void Pause();
    void UnPause();
    // Ends the main clip and every one-shot, and forgets a pause.
    void Stop();
    // True while the main clip or any one-shot sounds; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return mPaused; }

    // Plays `clip` once on top of whatever sounds, at `volumeScale` times the
    // channel's volume. A one-shot started while the channel is paused waits
    // for it to resume. A null clip does nothing.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // Seconds into the main clip; 0 once it has ended or was stopped.
    double time() const;
    // Voices this channel has on the mixer (main clip and one-shots).
    int voiceCount() const;

  protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StopMain();
    bool MainIsAlive() const;
    void ReleaseBus();

    AudioClipPtr mClip;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mLoop = false;
    bool mPaused = false;

    // Set on first activation; shared so that a channel outliving its world's
    // systems never touches freed memory.
    std::shared_ptr<Mixer> mMixer;
    BusId mBus;
    VoiceId mMain;
};

}  // namespace engine
