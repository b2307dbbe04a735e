#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 7: Vevo under the shower between the warm and the cold faucet.
engine::SceneObject& BuildShowerScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
