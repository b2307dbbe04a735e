#pragma once

#include "engine/math/vec.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace content::kit {

// True when the element is placed on the window itself: its parent is a
// canvas, or a group filling one, rather than a picture that is fitted and
// scaled to the window's shape.
bool HangsFromWindow(const engine::SceneObject& element);

// A control or a cue placed on the window keeps, on a square or upright
// window, the share of the window's short side it has at 16:9 instead of
// shrinking with the width; it never grows past the window's width. Elements
// on a picture follow the picture instead and are left alone, and so is one
// that already grows.
void KeepLandscapeSize(engine::SceneObject& element);

// The same for a control drawn on a scene's picture (or its picture among the
// world sprites): it grows on the spot, about `about` (in the units of its
// position: canvas units for an interface element, world units for a world
// object), so it stays on what it stands for. Pieces that go together grow
// about one point; what has its own point grows about its own place.
void KeepSizeOnPicture(engine::SceneObject& element);
void KeepSizeOnPicture(engine::SceneObject& element, engine::Vec2 about);
// The point to grow about so that a control placed at `place` comes to
// `grownPlace` once fully grown (on a square or upright window).
engine::Vec2 GrowthCentre(engine::Vec2 place, engine::Vec2 grownPlace);

}  // namespace content::kit
