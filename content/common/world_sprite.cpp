/*
 * Places sprites given in design pixels and supplies the easing curve for sampled motions.
 * WorldSprite builds on WorldGroup, which converts through WorldPoint, so the conversion happens
 * once on that path.
 */
#include "content/common/world_sprite.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace content::kit {

engine::Vec3 WorldPoint(engine::Vec2 pixels) {
    return {pixels.x / engine::kPixelsPerUnit, pixels.y / engine::kPixelsPerUnit, 0};
}

engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec2 positionPixels) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    // A local position: offsets of nested groups add up.
    object.SetLocalPosition(WorldPoint(positionPixels));
    return object;
}

engine::SpriteRenderer& WorldSprite(engine::SceneObject& parent, std::string name,
                                    engine::Sprite sprite, engine::Vec2 positionPixels,
                                    int sortingOrder) {
    engine::SceneObject& object = WorldGroup(parent, std::move(name), positionPixels);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
}

engine::Sprite PivotPicture(std::string id, engine::Vec2 size, engine::Vec2 pivot) {
    return engine::Sprite{std::move(id), size, pivot};
}

// Half a cosine wave turns linear progress into a soft one. From 10 to 20 between t0 = 1 and t1 =
// 3, t = 1.5 gives p = 0.25, eased about 0.146 and a value near 11.46. The early returns also keep
// the division from meeting t0 equal to t1.
float EaseBetween(float t, float t0, float t1, float from, float to) {
    if (t <= t0) return from;
    if (t >= t1) return to;
    const float p = (t - t0) / (t1 - t0);
    const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * p);
    return from + (to - from) * eased;
}

}  // namespace content::kit
