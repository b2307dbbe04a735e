#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Builders for the world part of a scene: sprites placed in design pixels
// (origin at the middle of the 1920 x 1080 design, y up) and keyframes sampled
// from smooth motions, so that eased moves need no hand-written keys.
namespace content::kit {

// An empty world object at a point in design pixels.
engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec2 positionPixels);
// A sprite at a point in design pixels, drawn at `sortingOrder`.
engine::SpriteRenderer& WorldSprite(engine::SceneObject& parent, std::string name,
                                    engine::Sprite sprite, engine::Vec2 positionPixels,
                                    int sortingOrder);
// A picture hanging from `pivot` (0,0 bottom left, 1,1 top right).
engine::Sprite PivotPicture(std::string id, engine::Vec2 size, engine::Vec2 pivot);

// Design pixels to world units.
engine::Vec3 WorldPoint(engine::Vec2 pixels);

// Keys every `step` seconds from 0 to `length` (both ends included) of a
// motion given as a function of time.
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
float EaseBetween(float t, float t0, float t1, float from, float to);

}  // namespace content::kit
