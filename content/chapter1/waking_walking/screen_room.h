#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Sorting order of the rooms' canvases: behind the world sprites.
inline constexpr int kRoomCanvasOrder = -10;

// A screen object named `name` with its animation controller and a canvas
// whose "BackgroundImage" is `room` (2560 x 1440, centred, so wide and tall
// displays see more of the room). With `keepDrawn` the room is drawn once
// more behind it as "DTRoom", for a screen whose sequences turn the
// background off with the marks. Returns the screen object.
engine::SceneObject& RoomScreen(engine::Scene& scene, engine::SceneObject& all, std::string name,
                                const std::string& room, bool keepDrawn = false);

}  // namespace content

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace content {

// The kitchen's fridge, closed and open; the two share their bottom left corner.
engine::Sprite FridgeClosed();
engine::Sprite FridgeOpen();
// The fridge standing in the kitchen (breakfast/kitchen) at its place right of the window.
engine::SpriteRenderer& BuildFridge(engine::SceneObject& screen);

}  // namespace content
