/*
 * Places sprites in the world and gives interface elements their own drawing order. WorldGroup and
 * WorldSprite here take world units, while the AtPixels variants convert with WorldPoint and then
 * call them. SortedLayer joins a parent-filling group with DrawAtOrder.
 */
#include "content/common/world_sprites.h"

#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace content::kit {
namespace {

// Half of the 1920 x 1080 design, in pixels from its top left corner.
constexpr engine::Vec2 kDesignCentre{960, 540};

}  // namespace

engine::Vec3 WorldPoint(engine::Vec2 pixels) {
    return {pixels.x / engine::kPixelsPerUnit, pixels.y / engine::kPixelsPerUnit, 0};
}

// Takes pixels counted from the design's top left corner with y down, unlike WorldPoint, whose
// origin is the middle with y up. Hence y is subtracted the other way round: {1060, 440} becomes
// 100 pixels right and 100 up, each divided by kPixelsPerUnit, and {960, 540} becomes the origin.
engine::Vec3 FromDesign(engine::Vec2 designPixels) {
    return {(designPixels.x - kDesignCentre.x) / engine::kPixelsPerUnit,
            (kDesignCentre.y - designPixels.y) / engine::kPixelsPerUnit, 0};
}

engine::Sprite PictureFrom(std::string id, engine::Vec2 size, engine::Vec2 pivot) {
    return engine::Sprite{std::move(id), size, pivot};
}

engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec2 position) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    // Already world units, so nothing is divided here; pixels passed in would land kPixelsPerUnit
    // times too far out.
    object.SetLocalPosition(engine::Vec3{position});
    return object;
}

engine::SpriteRenderer& WorldSprite(engine::SceneObject& parent, std::string name,
                                    engine::Sprite sprite, engine::Vec2 position,
                                    int sortingOrder) {
    auto& renderer = WorldGroup(parent, std::move(name), position)
                         .AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
}

engine::SceneObject& WorldGroupAtPixels(engine::SceneObject& parent, std::string name,
                                        engine::Vec2 pixels) {
    return WorldGroup(parent, std::move(name), WorldPoint(pixels).xy());
}

engine::SpriteRenderer& WorldSpriteAtPixels(engine::SceneObject& parent, std::string name,
                                            engine::Sprite sprite, engine::Vec2 pixels,
                                            int sortingOrder) {
    return WorldSprite(parent, std::move(name), std::move(sprite), WorldPoint(pixels).xy(),
                       sortingOrder);
}

// The element gets a canvas of its own. Without the override, a canvas nested in another would
// follow the outer one's sorting and the order set here would have no effect.
void DrawAtOrder(engine::SceneObject& element, int sortingOrder) {
    auto& canvas = element.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
}

engine::SceneObject& SortedLayer(engine::SceneObject& parent, std::string name, int sortingOrder) {
    engine::SceneObject& layer = FillGroup(parent, std::move(name));
    DrawAtOrder(layer, sortingOrder);
    return layer;
}

}  // namespace content::kit
