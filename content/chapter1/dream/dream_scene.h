#pragma once

namespace engine {
class AnimationGraph;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 2: the space dream flight. Returns the screen object.
engine::SceneObject& BuildDreamScreen(engine::Scene& scene, engine::SceneObject& all);

// The dream's animation controller: the flight to its end, the burner, the
// reactions on layer 2 and the kissing scene, with their animation events.
engine::AnimationGraph DreamGraph();

}  // namespace content
