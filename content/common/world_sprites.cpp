#include "content/common/world_sprites.h"

#include "content/common/scene_kit.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace content::kit {
namespace {

constexpr engine::Vec2 kDesignCentre{960, 540};

}  // namespace

engine::Vec3 FromDesign(engine::Vec2 pixels) {
    return {(pixels.x - kDesignCentre.x) / engine::kPixelsPerUnit,
            (kDesignCentre.y - pixels.y) / engine::kPixelsPerUnit, 0};
}

engine::Sprite PictureWithPivot(std::string id, engine::Vec2 size, engine::Vec2 pivot) {
    return engine::Sprite{std::move(id), size, pivot};
}

engine::SceneObject& GroupInUnits(engine::SceneObject& parent, std::string name,
                                  engine::Vec3 localPosition) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    object.SetLocalPosition(localPosition);
    return object;
}

engine::SpriteRenderer& SpriteInUnits(engine::SceneObject& parent, std::string name,
                                      engine::Sprite sprite, engine::Vec3 localPosition,
                                      int sortingOrder) {
    auto& renderer = GroupInUnits(parent, std::move(name), localPosition)
                         .AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
}

engine::SceneObject& SortedLayer(engine::SceneObject& parent, std::string name, int sortingOrder) {
    engine::SceneObject& layer = FillGroup(parent, std::move(name));
    auto& canvas = layer.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    return layer;
}

}  // namespace content::kit
