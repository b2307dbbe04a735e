#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/frame_system.h"

namespace engine {

class Mixer;
class MixerClock;
class WavWriter;
class World;

// The world's sound: owns the Mixer that every AudioChannel plays on, and says
// who drives it. Simulated (the default, for headless runs and tests): each
// frame mixes the frame's real step into memory, optionally into a WAV file.
// Device: the audio device's thread pulls from the mixer and frames mix nothing.
// Sound runs on real time, so a game paused by the time scale still sounds.
// A clip unloaded through Resources fades out of this world's mixer.
class AudioSystem : public FrameSystem {
  public:
    // After tweens and animation controllers, so this frame's volumes are heard.
    static constexpr int kOrder = 900;
    // How long a voice takes to fade out once its clip is unloaded: short, as
    // the screen it belonged to is gone, yet long enough not to click.
    static constexpr double kUnloadFadeSeconds = 0.15;

    enum class Output { Simulated, Device };

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return *mMixer; }
    // For holders that may outlive the world, such as a device thread.
    std::shared_ptr<Mixer> sharedMixer() const { return mMixer; }

    Output output() const { return mOutput; }
    // Device before the desktop backend opens the device on mixer(); Simulated
    // again after it closed.
    void SetOutput(Output output);

    // Simulated output also goes to this 48 kHz stereo WAV file from now on.
    // Returns false (with the writer's warning) when the file cannot be made.
    bool RecordTo(const std::filesystem::path& file);
    // Finishes the file; also done when the system goes.
    void StopRecording();
    bool isRecording() const { return mWriter != nullptr; }

    // What simulated output has mixed so far (frames, seconds, peak).
    const MixerClock& clock() const { return *mClock; }
    MixerClock& clock() { return *mClock; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return kOrder; }

  private:
    World& mWorld;
    double mLastUnscaledTime;
    std::shared_ptr<Mixer> mMixer;
    std::unique_ptr<MixerClock> mClock;
    std::unique_ptr<WavWriter> mWriter;
    Output mOutput = Output::Simulated;
    int mUnloadListener = 0;
};

}  // namespace engine
