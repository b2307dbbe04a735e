/*
 * Builds immutable clips from float or 16-bit samples. Both factories check the shape with Fits,
 * construct the clip, then move the samples into one of two stores; whether mPcm16 is set later
 * tells bytes() and samples() which store to read.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

namespace engine {
namespace {

bool Fits(int channels, int sampleRate, std::size_t count) {
    if (channels < 1 || channels > 2 || sampleRate <= 0) return false;
    // Five samples in two channels would leave half a frame, so they are refused.
    return count != 0 && count % static_cast<std::size_t>(channels) == 0;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                                   std::vector<float> samples) {
    if (!Fits(channels, sampleRate, samples.size())) return nullptr;
    for (float& sample : samples)
        if (!std::isfinite(sample)) sample = 0.0f;
    std::size_t count = samples.size();
    // The constructor is private, so make_shared cannot reach it.
    auto* clip = new AudioClip(std::move(name), channels, sampleRate, count);
    clip->mFloat = std::move(samples);
    return std::shared_ptr<const AudioClip>(clip);
}

std::shared_ptr<const AudioClip> AudioClip::CreatePcm16(std::string name, int channels,
                                                        int sampleRate,
                                                        std::unique_ptr<std::int16_t[]> samples,
                                                        std::size_t count) {
    if (!samples || !Fits(channels, sampleRate, count)) return nullptr;
    auto* clip = new AudioClip(std::move(name), channels, sampleRate, count);
    clip->mPcm16 = std::move(samples);
    return std::shared_ptr<const AudioClip>(clip);
}

// Relies on Fits having run first, as it divides by channels: 6 samples in 2 channels make 3
// frames.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t count)
    : mName(std::move(name)),
      mChannels(channels),
      mSampleRate(sampleRate),
      mFrameCount(static_cast<std::int64_t>(count) / channels),
      mSampleCount(count) {}

std::size_t AudioClip::bytes() const {
    return mSampleCount * (mPcm16 ? sizeof(std::int16_t) : sizeof(float));
}

// Float clips are copied as they are; 16-bit ones are scaled, so 16384 reads back as 0.5 and
// -32768 as -1.
std::vector<float> AudioClip::samples() const {
    if (!mPcm16) return mFloat;
    std::vector<float> out(mSampleCount);
    for (std::size_t i = 0; i < mSampleCount; ++i)
        out[i] = mPcm16[i] * kPcm16Scale;
    return out;
}

}  // namespace engine
