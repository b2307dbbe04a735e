#include "engine/audio/voice_render.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

template <int Channels>
inline void AddFrame(const float* data, std::int64_t i, std::int64_t next, float frac, float gain,
                     float* out) {
    const float* a = data + i * Channels;
    if constexpr (Channels == 1) {
        float b = next < 0 ? 0.0f : data[next];
        float s = (a[0] + (b - a[0]) * frac) * gain;
        out[0] += s;
        out[1] += s;
    } else {
        float bl = next < 0 ? 0.0f : data[next * 2];
        float br = next < 0 ? 0.0f : data[next * 2 + 1];
        out[0] += (a[0] + (bl - a[0]) * frac) * gain;
        out[1] += (a[1] + (br - a[1]) * frac) * gain;
    }
}

template <int Channels>
bool Render(const AudioClip& clip, double& position, double step, bool loop, float gain,
            float gainStep, float* out, int frames) {
    const float* data = clip.samples().data();
    const std::int64_t count = clip.frameCount();
    const double end = static_cast<double>(count);
    const double lastFrame = end - 1.0;
    int f = 0;
    while (f < frames) {
        if (position >= end) {
            if (!loop) return false;
            position = std::fmod(position, end);
        }
        // Frames whose interpolation partner lies inside the clip need no checks.
        double room = (lastFrame - position) / step;
        int clear = room > 0.0 ? static_cast<int>(std::fmin(room, double(frames - f))) : 0;
        for (int k = 0; k < clear; ++k, ++f) {
            std::int64_t i = static_cast<std::int64_t>(position);
            float frac = static_cast<float>(position - static_cast<double>(i));
            AddFrame<Channels>(data, i, i + 1, frac, gain, out + 2 * f);
            gain += gainStep;
            position += step;
        }
        if (f == frames) break;
        // The last frame: its partner wraps to the start or fades to silence.
        std::int64_t i = static_cast<std::int64_t>(position);
        float frac = static_cast<float>(position - static_cast<double>(i));
        AddFrame<Channels>(data, i, i + 1 < count ? i + 1 : (loop ? 0 : -1), frac, gain,
                           out + 2 * f);
        gain += gainStep;
        ++f;
        position += step;
    }
    if (position >= end) {
        if (!loop) return false;
        position = std::fmod(position, end);
    }
    return true;
}

}  // namespace

bool RenderVoice(const AudioClip& clip, double& position, double step, bool loop, float gain,
                 float gainStep, float* out, int frames) {
    if (clip.channels() == 1)
        return Render<1>(clip, position, step, loop, gain, gainStep, out, frames);
    return Render<2>(clip, position, step, loop, gain, gainStep, out, frames);
}

}  // namespace engine
