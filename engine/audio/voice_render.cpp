/*
 * Adds one voice's samples to a stereo mix, or only moves its read position. Both entry points go
 * through RenderAny, which picks the sample type and channel count once, so that the inner loops
 * are compiled without those tests. Render then splits the output into stretches that cannot reach
 * the clip's end, single frames near the end, and wraps. The position belongs to the caller and is
 * updated in place; the gain is a copy, so a ramp's final value is not handed back.
 */
#include "engine/audio/voice_render.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

inline float Load(const float* data, std::int64_t i) {
    return data[i];
}
// Scaling on read lets 16-bit and float clips share the mixing code.
inline float Load(const std::int16_t* data, std::int64_t i) {
    return static_cast<float>(data[i]) * AudioClip::kPcm16Scale;
}

// A negative `next` means silence follows: a last sample of 0.8 at fraction 0.25 gives 0.8 + (0 -
// 0.8) * 0.25 = 0.6.
template <int Channels, typename Sample>
inline void AddFrame(const Sample* data, std::int64_t i, std::int64_t next, float frac, float gain,
                     float* out) {
    if constexpr (Channels == 1) {
        float a = Load(data, i);
        float b = next < 0 ? 0.0f : Load(data, next);
        float s = (a + (b - a) * frac) * gain;
        out[0] += s;
        out[1] += s;
    } else {
        float al = Load(data, i * 2);
        float ar = Load(data, i * 2 + 1);
        float bl = next < 0 ? 0.0f : Load(data, next * 2);
        float br = next < 0 ? 0.0f : Load(data, next * 2 + 1);
        out[0] += (al + (bl - al) * frac) * gain;
        out[1] += (ar + (br - ar) * frac) * gain;
    }
}

// A clip at the output rate, read frame by frame: nothing to interpolate (the
// same sums as the general case with no fraction). At a steady gain the loop
// becomes vector code; a ramp steps its gain frame by frame as ever.
template <int Channels, typename Sample>
void AddStraight(const Sample* __restrict data, float& gain, float gainStep, float* __restrict out,
                 int frames) {
    if (gainStep == 0.0f) {
        const float g = gain;
        for (int k = 0; k < frames; ++k) {
            if constexpr (Channels == 1) {
                float s = Load(data, k) * g;
                out[2 * k] += s;
                out[2 * k + 1] += s;
            } else {
                out[2 * k] += Load(data, 2 * k) * g;
                out[2 * k + 1] += Load(data, 2 * k + 1) * g;
            }
        }
        return;
    }
    for (int k = 0; k < frames; ++k) {
        if constexpr (Channels == 1) {
            float s = Load(data, k) * gain;
            out[2 * k] += s;
            out[2 * k + 1] += s;
        } else {
            out[2 * k] += Load(data, 2 * k) * gain;
            out[2 * k + 1] += Load(data, 2 * k + 1) * gain;
        }
        // The gain is a reference, so the ramp carries on into the frames Render mixes after this
        // stretch.
        gain += gainStep;
    }
}

// Audible false only moves the read position, exactly as mixing would: a
// voice held at zero gain keeps its place in the clip without adding silence.
template <int Channels, typename Sample, bool Audible>
bool Render(const AudioClip& clip, const Sample* data, double& position, double step, bool loop,
            float gain, float gainStep, float* out, int frames) {
    const std::int64_t count = clip.frameCount();
    const double end = static_cast<double>(count);
    const double lastFrame = end - 1.0;
    int f = 0;
    while (f < frames) {
        if (position >= end) {
            if (!loop) return false;
            // A step can jump past more than one clip length, which fmod handles: with 4 frames,
            // position 9.5 becomes 1.5.
            position = std::fmod(position, end);
        }
        // Frames whose interpolation partner lies inside the clip need no checks.
        double room = (lastFrame - position) / step;
        // With 10 frames, position 7.5 and step 0.5, room is 3: positions 7.5, 8 and 8.5 are
        // clear, and 9 is left for the code below. The minimum is taken in double, since a tiny
        // step can make room too large for an int.
        int clear = room > 0.0 ? static_cast<int>(std::fmin(room, double(frames - f))) : 0;
        // Both tests are needed: a step of 1 from position 2.5 still falls between samples.
        if (step == 1.0 && position == std::floor(position)) {
            if constexpr (Audible)
                AddStraight<Channels>(data + static_cast<std::int64_t>(position) * Channels, gain,
                                      gainStep, out + 2 * f, clear);
            f += clear;
            position += clear;  // whole numbers: exact
        } else {
            for (int k = 0; k < clear; ++k, ++f) {
                if constexpr (Audible) {
                    std::int64_t i = static_cast<std::int64_t>(position);
                    float frac = static_cast<float>(position - static_cast<double>(i));
                    AddFrame<Channels>(data, i, i + 1, frac, gain, out + 2 * f);
                    gain += gainStep;
                }
                position += step;
            }
        }
        // The clear stretch may have filled the output; going on would write one frame past it.
        if (f == frames) break;
        // The last frame: its partner wraps to the start or fades to silence.
        if constexpr (Audible) {
            std::int64_t i = static_cast<std::int64_t>(position);
            float frac = static_cast<float>(position - static_cast<double>(i));
            // Room was rounded down, so this frame can still have a partner inside the clip, hence
            // the test on i + 1.
            AddFrame<Channels>(data, i, i + 1 < count ? i + 1 : (loop ? 0 : -1), frac, gain,
                               out + 2 * f);
            gain += gainStep;
        }
        ++f;
        position += step;
    }
    // The check at the top of the loop runs only before another frame. A 4-frame clip read from 0
    // at step 1 for 4 frames mixes them all, ends at position 4 and, if not looping, returns false
    // at once.
    if (position >= end) {
        if (!loop) return false;
        position = std::fmod(position, end);
    }
    return true;
}

template <bool Audible>
bool RenderAny(const AudioClip& clip, double& position, double step, bool loop, float gain,
               float gainStep, float* out, int frames) {
    // A null 16-bit pointer means the clip holds floats. Channel counts other than 1 are read as
    // stereo pairs.
    if (const std::int16_t* pcm = clip.pcm16Samples()) {
        if (clip.channels() == 1)
            return Render<1, std::int16_t, Audible>(clip, pcm, position, step, loop, gain, gainStep,
                                                    out, frames);
        return Render<2, std::int16_t, Audible>(clip, pcm, position, step, loop, gain, gainStep,
                                                out, frames);
    }
    const float* data = clip.floatSamples();
    if (clip.channels() == 1)
        return Render<1, float, Audible>(clip, data, position, step, loop, gain, gainStep, out,
                                         frames);
    return Render<2, float, Audible>(clip, data, position, step, loop, gain, gainStep, out, frames);
}

}  // namespace

bool RenderVoice(const AudioClip& clip, double& position, double step, bool loop, float gain,
                 float gainStep, float* out, int frames) {
    return RenderAny<true>(clip, position, step, loop, gain, gainStep, out, frames);
}

// The null output is never touched, because every write is compiled out when Audible is false.
bool SkipVoice(const AudioClip& clip, double& position, double step, bool loop, int frames) {
    return RenderAny<false>(clip, position, step, loop, 0.0f, 0.0f, nullptr, frames);
}

}  // namespace engine
