#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 9, the post office shift: Vevo behind the counter with the pile of
// mail, the stamp, the wall clock and the boss who bursts in.
engine::SceneObject& BuildPostOfficeScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
