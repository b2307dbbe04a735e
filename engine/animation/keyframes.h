#pragma once

#include <algorithm>
#include <concepts>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

template <class V>
struct Keyframe {
    float time;  // seconds into the clip
    V value;
};

// How a track moves between keys: straight lines, or holding each key's value
// until the next (pictures, on/off flags).
enum class KeyBlend { Linear, Step };

constexpr float BlendValues(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 BlendValues(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 BlendValues(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Color BlendValues(Color a, Color b, float t) {
    return Lerp(a, b, t);
}

template <class V>
concept Blendable = requires(V a, V b, float t) {
    { BlendValues(a, b, t) } -> std::convertible_to<V>;
};

// The value of sorted, non-empty keys at `time`: the first key's value before
// it, the last key's after it, and each key's own value exactly at its time.
template <class V>
V SampleKeys(const std::vector<Keyframe<V>>& keys, float time, KeyBlend blend) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe<V>& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    auto before = after - 1;
    if constexpr (Blendable<V>) {
        if (blend == KeyBlend::Linear) {
            float span = after->time - before->time;
            return BlendValues(before->value, after->value, (time - before->time) / span);
        }
    }
    return before->value;
}

template <class V>
void SortKeys(std::vector<Keyframe<V>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
}

}  // namespace engine
