/*
 * Turns a linear progress into an eased one. ApplyEase settles both ends first, so the curves it
 * picks from only ever see values strictly between 0 and 1.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Cube(float v) {
    return v * v * v;
}

float InOutQuad(float t) {
    if (t < 0.5f) return 2 * t * t;
    // u falls from 1 at the middle to 0 at the end, so the second half mirrors the first: t = 0.75
    // gives 0.875, as t = 0.25 gives 0.125.
    float u = -2 * t + 2;
    return 1 - u * u / 2;
}

float InOutCubic(float t) {
    if (t < 0.5f) return 4 * Cube(t);
    return 1 - Cube(-2 * t + 2) / 2;
}

float OutBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    float u = t - 1;
    // u runs from -1 to 0. The square term lifts the curve past 1 before both terms fade out: t =
    // 0.5 gives about 1.088.
    return 1 + (kOvershoot + 1) * Cube(u) + kOvershoot * u * u;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN counts as the start
    // Makes the end exact, where the sine curves could miss 1 by a rounding error.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutBack:
            return OutBack(t);
        case Ease::SmoothStep:
            return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace engine
