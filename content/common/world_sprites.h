#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Builders for the world side of a scene: sprites placed in world units (100
// design pixels a unit, the camera at the origin), and interface layers that
// sort among them.
namespace content::kit {

// The world point under a point of the 1920 x 1080 design (pixels from the
// top left, y down).
engine::Vec3 FromDesign(engine::Vec2 pixels);

// A picture that hangs from `pivot` (fractions of its size, 0,0 bottom left),
// so that it turns about a shoulder or a hip.
engine::Sprite PictureWithPivot(std::string id, engine::Vec2 size, engine::Vec2 pivot);

// An empty world object at a local position.
engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec3 localPosition);
// A world sprite at a local position and sorting order.
engine::SpriteRenderer& WorldSprite(engine::SceneObject& parent, std::string name,
                                    engine::Sprite sprite, engine::Vec3 localPosition,
                                    int sortingOrder);

// A canvas nested in a canvas that fills its parent's rectangle and draws (and
// catches presses) at its own sorting order: interface pieces in front of the
// world sprites while their screen's canvas stays behind them.
engine::SceneObject& SortedLayer(engine::SceneObject& parent, std::string name, int sortingOrder);

// Draws one interface element (and what lies below it) at its own sorting
// order, where it must stay a direct child of its screen's canvas (a mark
// that the screen base finds by name) yet stand in front of world sprites.
void DrawAtOrder(engine::SceneObject& element, int sortingOrder);

}  // namespace content::kit
