#include "engine/audio/audio_system.h"

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_clock.h"
#include "engine/audio/resources.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Of a 60 Hz frame's 16.7 ms: a slice or two, leaving the frame its time.
constexpr double kFetchSecondsPerFrame = 0.003;

}  // namespace

AudioSystem::AudioSystem(World& world)
    : mWorld(world),
      mLastUnscaledTime(world.time().unscaledTime),
      mMixer(std::make_shared<Mixer>()),
      mClock(std::make_unique<MixerClock>(*mMixer)) {
    mUnloadListener = Resources::AddUnloadListener([mixer = mMixer.get()](const AudioClip& clip) {
        mixer->FadeOutClip(&clip, static_cast<int>(kUnloadFadeSeconds * Mixer::kSampleRate));
    });
}

AudioSystem::~AudioSystem() {
    Resources::RemoveUnloadListener(mUnloadListener);
    StopRecording();
}

void AudioSystem::SetOutput(Output output) {
    mOutput = output;
}

bool AudioSystem::RecordTo(const std::filesystem::path& file) {
    StopRecording();
    auto writer = std::make_unique<WavWriter>(file, Mixer::kSampleRate, Mixer::kChannels);
    if (!writer->isOpen()) return false;
    mWriter = std::move(writer);
    mClock->RecordTo(mWriter.get());
    return true;
}

void AudioSystem::StopRecording() {
    if (!mWriter) return;
    mClock->RecordTo(nullptr);
    mWriter->Close();
    mWriter.reset();
}

void AudioSystem::Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    // The world's double clock, not the float step, so long runs do not drift.
    double now = mWorld.time().unscaledTime;
    double step = now - mLastUnscaledTime;
    mLastUnscaledTime = now;
    if (mOutput == Output::Simulated) mClock->Advance(step);
    mMixer->Collect();  // clips the mixer has let go of are freed here, on the game thread
    // Without a fetch thread, the next screen's clips are decoded a little each frame.
    Resources::AdvanceFetches(kFetchSecondsPerFrame);
}

}  // namespace engine
