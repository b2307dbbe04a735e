#include "content/common/world_sprites.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace content::kit {

engine::Sprite PictureFrom(std::string id, engine::Vec2 size, engine::Vec2 pivot) {
    return engine::Sprite{std::move(id), size, pivot};
}

engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec2 position) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    object.SetLocalPosition({position.x, position.y, 0});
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

engine::SpriteRenderer& WorldSpriteAtPixels(engine::SceneObject& parent, std::string name,
                                            engine::Sprite sprite, engine::Vec2 pixels,
                                            int sortingOrder) {
    return WorldSprite(parent, std::move(name), std::move(sprite), pixels / engine::kPixelsPerUnit,
                       sortingOrder);
}

void DrawAtOrder(engine::SceneObject& element, int sortingOrder) {
    auto& canvas = element.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
}

}  // namespace content::kit
