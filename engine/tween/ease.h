#pragma once

namespace engine {

// Shapes of a tween's progress. OutQuad is the default: quick start, soft stop.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,     // overshoots a little past the end, then settles
    SmoothStep,  // 3t^2 - 2t^3: soft at both ends, like InOutSine
};

// The eased value of a progress in 0..1 (clamped). A pure function: 0 gives
// exactly 0 and 1 exactly 1 for every ease.
float ApplyEase(Ease ease, float progress);

}  // namespace engine
