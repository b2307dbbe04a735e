#pragma once

#include <compare>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Names one voice of a Mixer. Ids are never reused, so a handle to a voice that
// has ended stays harmless: commands on it do nothing and queries say "gone".
struct VoiceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const VoiceId&) const = default;
};

// Names a bus: a group of voices sharing a volume, a pitch and a pause, such as
// the main clip and the one-shots of one audio channel.
struct BusId {
    std::uint64_t value = 0;
    auto operator<=>(const BusId&) const = default;
};

// The bus that always exists; voices started without a bus land on it.
inline constexpr BusId kMasterBus{0};

struct VoiceSettings {
    float volume = 1.0f;  // the voice's own scale, times its bus's volume
    float pitch = 1.0f;   // playback speed; 2 is an octave up
    bool loop = false;
    bool paused = false;
    double startSeconds = 0.0;
    BusId bus = kMasterBus;
};

enum class VoiceState { Gone, Playing, Paused };

// The software mixer: voices of clips resampled to 48 kHz stereo float.
//
// Threads: the game thread sends commands and queries; one other thread (the
// audio device's, or the game thread itself in headless runs) calls Mix. One
// mutex guards the voices; Mix holds it for one block, commands for a few
// instructions. Volumes are clamped to 0..1 (a negative or non-finite one is 0),
// pitches to 0..16 (non-finite is 0, which holds the voice silent), and every
// output sample to -1..1.
class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts a voice; returns an empty id for a null clip or an unknown bus.
    VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings = {});
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPaused(VoiceId voice, bool paused);
    // Moves the voice to a time of its clip (clamped to the clip).
    void SetPosition(VoiceId voice, double seconds);

    // Gone once stopped or played to its end; Paused when it or its bus is.
    VoiceState State(VoiceId voice) const;
    bool IsSounding(VoiceId voice) const { return State(voice) == VoiceState::Playing; }
    // Seconds into the clip; empty for a voice that is gone.
    std::optional<double> Position(VoiceId voice) const;

    BusId CreateBus();
    // Stops the bus's voices and forgets it. The master bus stays.
    void RemoveBus(BusId bus);
    void SetBusVolume(BusId bus, float volume);
    void SetBusPitch(BusId bus, float pitch);
    void SetBusPaused(BusId bus, bool paused);
    void StopBus(BusId bus);
    // Whether any voice of the bus is playing (not paused, not ended).
    bool IsBusSounding(BusId bus) const;
    int VoiceCount(BusId bus) const;

    int VoiceCount() const;
    void StopAll();
    void SetMasterVolume(float volume);
    // Holds every voice where it is (the game out of the player's hands);
    // the voices' own pause states are kept for when it lifts.
    void SetAllPaused(bool paused);
    bool allPaused() const;

    // Writes `frames` frames of interleaved stereo to `out` (not added to it),
    // advancing every playing voice. Ended voices are dropped.
    void Mix(float* out, int frames);

  private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position = 0.0;  // in frames of the clip
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        BusId bus;
    };
    struct Bus {
        BusId id;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool paused = false;
    };

    Voice* FindVoice(VoiceId voice);
    const Voice* FindVoice(VoiceId voice) const;
    Bus* FindBus(BusId bus);
    const Bus* FindBus(BusId bus) const;
    // Adds the voice into out; returns false once a non-looping voice has ended.
    bool MixVoice(Voice& voice, const Bus& bus, float* out, int frames) const;

    mutable std::mutex mMutex;
    std::vector<Voice> mVoices;
    std::vector<Bus> mBuses{Bus{kMasterBus}};
    std::uint64_t mNextVoice = 1;
    std::uint64_t mNextBus = 1;
    float mMasterVolume = 1.0f;
    bool mAllPaused = false;
};

}  // namespace engine
