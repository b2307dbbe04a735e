#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 8: Vevo rides her bicycle through the town to the post office.
engine::SceneObject& BuildBikeScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
