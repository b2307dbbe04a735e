#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 11, the rainy crossroad: the introduction video, the road with its
// three lanes of cars, Vevo, the puddle, the rain and the four hop buttons.
// Objects by name: "CrossroadScreen" (the screen), "Video", "Road", "Vevo",
// "Puddle", "VehicleSpawners" with "Lane5", "Lane3", "Lane1" (bottom to
// top), "UIForwardButton", "UIBackwardButton", "UILeftButton", "UIRightButton".
engine::SceneObject& BuildCrossroadScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
