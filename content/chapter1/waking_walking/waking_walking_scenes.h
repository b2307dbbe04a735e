#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 3: Vevo in bed, one eye opening.
engine::SceneObject& BuildWakingScreen(engine::Scene& scene, engine::SceneObject& all);
// Screen 4: the yawning walk across the kitchen towards the fridge.
engine::SceneObject& BuildWalkToFridgeScreen(engine::Scene& scene, engine::SceneObject& all);
// Screen 6: the walk out of the kitchen after breakfast, then the video.
engine::SceneObject& BuildWalkAwayScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
