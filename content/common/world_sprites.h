#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Builders for the world side of a scene: pictures placed from their parent's
// origin, y up, either in world units or in design pixels (100 to the unit),
// and interface layers that sort among them.
namespace content::kit {

// Design pixels (from a world origin, y up) to world units.
engine::Vec3 WorldPoint(engine::Vec2 pixels);
// The world point under a point of the 1920 x 1080 design (pixels from its
// top left, y down), the camera at the origin.
engine::Vec3 FromDesign(engine::Vec2 designPixels);

// A picture hung from a point of its own, in fractions of its size (0,0 its
// bottom left): a forearm from its elbow, a clock hand from its pin.
engine::Sprite PictureFrom(std::string id, engine::Vec2 size, engine::Vec2 pivot);

// An empty world object at a place in world units: a group, or a pivot that
// its children turn about.
engine::SceneObject& WorldGroup(engine::SceneObject& parent, std::string name,
                                engine::Vec2 position);
// A world picture at a place in world units, drawn at a sorting order.
engine::SpriteRenderer& WorldSprite(engine::SceneObject& parent, std::string name,
                                    engine::Sprite sprite, engine::Vec2 position, int sortingOrder);

// The same two placed in design pixels, for scenes laid out on the design.
engine::SceneObject& WorldGroupAtPixels(engine::SceneObject& parent, std::string name,
                                        engine::Vec2 pixels);
engine::SpriteRenderer& WorldSpriteAtPixels(engine::SceneObject& parent, std::string name,
                                            engine::Sprite sprite, engine::Vec2 pixels,
                                            int sortingOrder);

// Draws an interface element (and what lies below it) at its own sorting
// order, so that a button can stand in front of world pictures while the
// rest of its canvas stays behind them.
void DrawAtOrder(engine::SceneObject& element, int sortingOrder);

// A canvas nested in a canvas that fills its parent's rectangle and draws (and
// catches presses) at its own sorting order: interface pieces in front of the
// world sprites while their screen's canvas stays behind them.
engine::SceneObject& SortedLayer(engine::SceneObject& parent, std::string name, int sortingOrder);

}  // namespace content::kit
