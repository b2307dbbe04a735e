#pragma once

#include <utility>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/tween/ease.h"

namespace content::kit {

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

}  // namespace content::kit
