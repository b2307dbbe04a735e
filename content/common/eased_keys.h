#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace content::kit {

// The value of a rotation key: a turn of `degrees` in the screen's plane.
constexpr engine::Vec3 Turn(float degrees) {
    return {0, 0, degrees};
}

// Keyframes for an eased move: tracks blend their keys in straight lines, so
// each eased stretch is laid down as a few keys along its curve.
//   Keys<Vec2>({0, -1100}).To(0.7f, {0, 20}, Ease::OutCubic).To(0.9f, {0, 0}).Done()
template <class V>
class Keys {
  public:
    explicit Keys(V start, float at = 0) { mKeys.push_back({at, start}); }

    // From the last key to `value` at `time`, along the ease.
    Keys& To(float time, V value, engine::Ease ease = engine::Ease::InOutSine, int steps = 8) {
        const engine::Keyframe<V> from = mKeys.back();
        for (int i = 1; i <= steps; ++i) {
            const float progress = static_cast<float>(i) / static_cast<float>(steps);
            const float eased = engine::ApplyEase(ease, progress);
            mKeys.push_back({from.time + (time - from.time) * progress,
                             i == steps ? value : engine::BlendValues(from.value, value, eased)});
        }
        return *this;
    }
    // Stays at the last value until `time`.
    Keys& Hold(float time) {
        mKeys.push_back({time, mKeys.back().value});
        return *this;
    }
    std::vector<engine::Keyframe<V>> Done() { return std::move(mKeys); }

  private:
    std::vector<engine::Keyframe<V>> mKeys;
};

// One smooth stretch (smoothstep) from `from` at `start` to `to` at `end`, in
// `steps` straight pieces: Keys(from, start).To(end, to, SmoothStep, steps).
template <class V>
std::vector<engine::Keyframe<V>> Eased(V from, V to, float start, float end, int steps = 8) {
    return Keys<V>(from, start).To(end, to, engine::Ease::SmoothStep, steps).Done();
}

// `keys` followed by `more`: the next leg of a motion.
template <class V>
std::vector<engine::Keyframe<V>> Then(std::vector<engine::Keyframe<V>> keys,
                                      const std::vector<engine::Keyframe<V>>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Keys every `step` seconds from 0 to `length` (both ends included) of a
// motion given as a function of time: for motions built from several eased
// parts at once, such as a lean while an arm reaches.
template <class V>
std::vector<engine::Keyframe<V>> SampleMotion(float length, float step,
                                              const std::function<V(float)>& motion) {
    std::vector<engine::Keyframe<V>> keys;
    const int count = step > 0 ? static_cast<int>(length / step + 0.5f) : 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * step;
        keys.push_back({t, motion(t)});
    }
    keys.push_back({length, motion(length)});
    return keys;
}

// A value eased from `from` to `to` between t0 and t1 (held outside), with the
// soft start and stop of a sine in-out.
inline float EaseBetween(float t, float t0, float t1, float from, float to) {
    if (t <= t0) return from;
    if (t >= t1) return to;
    return from + (to - from) * engine::ApplyEase(engine::Ease::InOutSine, (t - t0) / (t1 - t0));
}

}  // namespace content::kit
