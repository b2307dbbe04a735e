#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/master_limiter.h"
#include "engine/audio/spsc_ring.h"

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
// Names no bus ever.
inline constexpr BusId kNoBus{~std::uint64_t{0}};

struct VoiceSettings {
    float volume = 1.0f;  // the voice's own scale, times its bus's volume
    float pitch = 1.0f;   // playback speed; 2 is an octave up
    bool loop = false;
    bool paused = false;
    double startSeconds = 0.0;
    BusId bus = kMasterBus;
};

enum class VoiceState { Gone, Playing, Paused };

// How long a voice's gain takes to reach a new value, in output frames.
struct GainRamps {
    int startFrames = 96;    // 2 ms: a loop that starts away from zero does not click
    int changeFrames = 240;  // 5 ms: stop, pause and resume
    // A volume change: one frame of a 60 Hz game, so that a fade the game
    // steps frame by frame is heard as one smooth line, not a staircase.
    int volumeFrames = 800;
};
// Every change at once, for tests that check samples one by one.
inline constexpr GainRamps kNoRamps{0, 0, 0};

// The software mixer: voices of clips resampled to 48 kHz stereo float.
//
// Threads: one game thread sends commands and queries; one other thread (the
// audio device's, or the game thread itself in headless runs) calls Mix. Mix
// never locks, waits, allocates or frees: commands reach it through a
// lock-free ring, and it tells the game side through another one which voices
// it has let go of, so their clips are released on the game thread (in any
// game-side call, or in Collect).
//
// Every gain change (start, stop, pause, resume, volume, master) is ramped
// sample by sample, so none of them clicks. Volumes are clamped to 0..1 (a
// negative or non-finite one is 0), pitches to 0..16 (non-finite is 0, which
// holds the voice silent). The sum passes a limiter that keeps it below full
// scale and leaves it untouched while it stays under the limiter's ceiling.
class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 256;
    static constexpr int kMaxBuses = 128;

    explicit Mixer(GainRamps ramps = {});
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts a voice; returns an empty id for a null clip, an unknown bus or
    // when all kMaxVoices voices are busy.
    VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings = {});
    // Fades the voice out; it counts as gone at once.
    void Stop(VoiceId voice);
    // Fades out every voice that plays `clip`, over `frames` output frames
    // (a held voice ends silent at once); they count as gone at once.
    void FadeOutClip(const AudioClip* clip, int frames);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPaused(VoiceId voice, bool paused);
    // Moves the voice to a time of its clip (clamped to the clip).
    void SetPosition(VoiceId voice, double seconds);

    // Gone once stopped or played to its end; Paused when it or its bus is.
    VoiceState State(VoiceId voice);
    bool IsSounding(VoiceId voice) { return State(voice) == VoiceState::Playing; }
    // Seconds into the clip as of the last mixed block; empty for a voice that is gone.
    std::optional<double> Position(VoiceId voice);

    // When all kMaxBuses buses are in use, an id that names no bus (so
    // commands on it do nothing and voices cannot start on it).
    BusId CreateBus();
    // Stops the bus's voices and forgets it. The master bus stays.
    void RemoveBus(BusId bus);
    void SetBusVolume(BusId bus, float volume);
    void SetBusPitch(BusId bus, float pitch);
    void SetBusPaused(BusId bus, bool paused);
    void StopBus(BusId bus);
    // Whether any voice of the bus is playing (not paused, not ended).
    bool IsBusSounding(BusId bus);
    int VoiceCount(BusId bus);

    int VoiceCount();
    void StopAll();
    void SetMasterVolume(float volume);
    // Holds every voice where it is (the game out of the player's hands);
    // the voices' own pause states are kept for when it lifts.
    void SetAllPaused(bool paused);
    bool allPaused() const { return mAllPaused; }
    // From the next mixed block on.
    void SetGainRamps(GainRamps ramps);

    // Releases the clips of voices the mixing side has finished with, and
    // passes on commands that waited for room. Every other game-side call
    // does it too; the world calls it once a frame.
    void Collect();

    // The mixing side: writes `frames` frames of interleaved stereo to `out`
    // (not added to it), advancing every playing voice.
    void Mix(float* out, int frames);

  private:
    enum class Op : std::uint8_t {
        Start,
        Stop,
        FadeOut,
        Volume,
        Pitch,
        Loop,
        Pause,
        Seek,
        BusReset,
        BusVolume,
        BusPitch,
        BusPause,
        BusStop,
        StopAll,
        Master,
        AllPaused,
        Ramps,
    };
    struct Command {
        Op op = Op::Stop;
        std::int16_t voice = 0;
        std::int16_t bus = 0;
        bool flag = false;
        float value = 0.0f;
        float pitch = 1.0f;
        double position = 0.0;
        const AudioClip* clip = nullptr;
    };

    // The game side's view of a voice slot. A slot stays in use until the
    // mixing side gives it back, since until then it may read the clip.
    struct VoiceEntry {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        bool inUse = false;
        bool live = false;  // neither stopped nor played to its end
        bool loop = false;
        bool paused = false;
        int bus = 0;
    };
    struct BusEntry {
        std::uint64_t id = 0;
        bool exists = false;
        bool paused = false;
    };

    // The mixing side's voice. Only Mix touches these.
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in frames of the clip
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        bool silent = false;     // held at 0 by a stop or a pause
        int releaseFrames = -1;  // the stop's own ramp, when it has one
        int bus = 0;
        float gain = 0.0f;  // what it sounds at now
        float target = 0.0f;
        float gainStep = 0.0f;
        int rampLeft = 0;
    };
    struct Bus {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool paused = false;
    };

    // Game side.
    void Send(const Command& command);
    // Moves what waits behind a full ring into it.
    void Flush();
    int VoiceSlot(VoiceId voice);  // -1 unless live
    int BusSlot(BusId bus) const;  // -1 unless it exists
    void SendToVoice(VoiceId voice, Op op, float value, bool flag = false);
    void SendToBus(BusId bus, Op op, float value, bool flag = false);
    void EndVoicesOfBus(int bus);

    // Mixing side.
    void Apply(const Command& command);
    void Retarget(Voice& voice, bool starting);
    // Adds the voice into out; false once it is finished with.
    bool MixVoice(Voice& voice, float* out, int frames);

    GainRamps mRamps;
    SpscRing<Command, 2048> mCommands;
    std::deque<Command> mOverflow;  // game side: what did not fit in the ring yet
    SpscRing<std::int16_t, 512> mReleased;
    std::array<std::atomic<double>, kMaxVoices> mPositions{};

    std::array<VoiceEntry, kMaxVoices> mVoiceEntries;
    std::array<BusEntry, kMaxBuses> mBusEntries;
    std::uint64_t mNextSerial = 1;
    int mNextVoiceSlot = 0;
    bool mAllPaused = false;

    std::array<Voice, kMaxVoices> mVoices;
    std::array<Bus, kMaxBuses> mBuses;
    std::array<std::int16_t, kMaxVoices> mActive{};
    int mActiveCount = 0;
    float mMasterVolume = 1.0f;
    bool mMixPaused = false;
    MasterLimiter mLimiter;
};

}  // namespace engine
