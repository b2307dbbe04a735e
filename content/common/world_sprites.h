#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Builders for world pictures: positions in world units (y up) from the
// parent's origin, 100 design pixels to the unit.
namespace content::kit {

// A picture hung from a point of its own, in fractions of its size (0,0 its
// bottom left): a forearm from its elbow, a column from its top edge.
engine::Sprite PictureFrom(std::string id, engine::Vec2 size, engine::Vec2 pivot);

// An empty world object: a group, or a pivot that its children turn about.
engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec2 position);
// A world picture at a place, drawn at a sorting order.
engine::SpriteRenderer& WorldSprite(engine::SceneObject& parent, std::string name,
                                    engine::Sprite sprite, engine::Vec2 position, int sortingOrder);
// The same placed in design pixels from the parent's origin (y up).
engine::SpriteRenderer& WorldSpriteAtPixels(engine::SceneObject& parent, std::string name,
                                            engine::Sprite sprite, engine::Vec2 pixels,
                                            int sortingOrder);

// Draws an interface element (and what lies below it) at its own sorting
// order, so that buttons can stand in front of world pictures while the rest
// of their canvas stays behind them.
void DrawAtOrder(engine::SceneObject& element, int sortingOrder);

}  // namespace content::kit
