#pragma once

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

}  // namespace content::kit
