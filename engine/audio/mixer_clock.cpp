/*
 * Turns a running total of seconds into a whole number of frames and mixes the shortfall in blocks
 * of at most 1024, each measured for its peak and then recorded if a writer is set.
 */
#include "engine/audio/mixer_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/block_peak.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_writer.h"

namespace engine {
namespace {
constexpr int kBlockFrames = 1024;
}

MixerClock::MixerClock(Mixer& mixer)
    : mMixer(mixer), mBlock(static_cast<std::size_t>(kBlockFrames * Mixer::kChannels)) {}

void MixerClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    mSeconds += seconds;
    // Rounding the total, not the step, keeps errors from piling up: at 1000 frames a second, two
    // steps of 0.0004 s mix 0 frames, then 1.
    auto due = static_cast<std::int64_t>(std::llround(mSeconds * Mixer::kSampleRate));
    MixFrames(due - mFramesMixed);
}

void MixerClock::MixFrames(std::int64_t frames) {
    while (frames > 0) {
        int block = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames));
        mMixer.Mix(mBlock.data(), block);
        mPeak = std::max(
            mPeak, BlockPeak(mBlock.data(), static_cast<std::size_t>(block) * Mixer::kChannels));
        if (mWriter) mWriter->Append(mBlock.data(), block);
        mFramesMixed += block;
        frames -= block;
    }
}

}  // namespace engine
