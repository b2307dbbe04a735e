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
// sort among them. (world_sprite.h places them in design pixels instead; the
// names differ so that a position's unit is never a guess.)
namespace content::kit {

// The world point under a point of the 1920 x 1080 design (pixels from the
// top left, y down).
engine::Vec3 FromDesign(engine::Vec2 pixels);

// A picture that hangs from `pivot` (fractions of its size, 0,0 bottom left),
// so that it turns about a shoulder or a hip.
engine::Sprite PictureWithPivot(std::string id, engine::Vec2 size, engine::Vec2 pivot);

// An empty world object at a local position.
engine::SceneObject& GroupInUnits(engine::SceneObject& parent, std::string name,
                                  engine::Vec3 localPosition);
// A world sprite at a local position and sorting order.
engine::SpriteRenderer& SpriteInUnits(engine::SceneObject& parent, std::string name,
                                      engine::Sprite sprite, engine::Vec3 localPosition,
                                      int sortingOrder);

// A canvas nested in a canvas that fills its parent's rectangle and draws (and
// catches presses) at its own sorting order: interface pieces in front of the
// world sprites while their screen's canvas stays behind them.
engine::SceneObject& SortedLayer(engine::SceneObject& parent, std::string name, int sortingOrder);

}  // namespace content::kit
