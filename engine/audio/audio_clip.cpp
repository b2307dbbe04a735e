#include "engine/audio/audio_clip.h"

#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> samples) {
    if (channels < 1 || channels > 2 || sampleRate <= 0) return nullptr;
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) return nullptr;
    for (float& sample : samples)
        if (!std::isfinite(sample)) sample = 0.0f;
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : mName(std::move(name)),
      mChannels(channels),
      mSampleRate(sampleRate),
      mFrameCount(static_cast<std::int64_t>(samples.size()) / channels),
      mSamples(std::move(samples)) {}

}  // namespace engine
