#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

// Adds `frames` frames of `clip` into interleaved stereo `out`, reading from
// `position` (in clip frames) and stepping `step` clip frames per output frame,
// with linear interpolation; scales by `gain`, which grows by `gainStep` each
// frame (a ramp). A mono clip feeds both sides.
// Looping wraps the read, and the interpolation, to the start. Returns false
// once a non-looping clip has run out (the rest of `out` is left as it was).
bool RenderVoice(const AudioClip& clip, double& position, double step, bool loop, float gain,
                 float gainStep, float* out, int frames);

// Moves `position` on by `frames` output frames exactly as RenderVoice would,
// adding nothing: for a voice at zero gain. Returns what RenderVoice would.
bool SkipVoice(const AudioClip& clip, double& position, double step, bool loop, int frames);

}  // namespace engine
