#pragma once

#include <vector>

#include "engine/animation/keyframes.h"

namespace content::kit {

// Keys that move from `from` to `to` between `start` and `end` with a smooth
// start and stop (smoothstep), in `steps` straight pieces; the tracks of a
// clip are straight lines between keys, so this is how a clip eases.
template <class V>
std::vector<engine::Keyframe<V>> Eased(V from, V to, float start, float end, int steps = 8) {
    std::vector<engine::Keyframe<V>> keys;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        float eased = t * t * (3 - 2 * t);
        keys.push_back({start + (end - start) * t, engine::BlendValues(from, to, eased)});
    }
    return keys;
}

// Appends `more` to `keys` (the next leg of a motion).
template <class V>
std::vector<engine::Keyframe<V>> Then(std::vector<engine::Keyframe<V>> keys,
                                      const std::vector<engine::Keyframe<V>>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

}  // namespace content::kit
