#pragma once

namespace engine {
class AnimationGraph;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 1: Vevo in bed at night with the dating app. Returns the screen object.
engine::SceneObject& BuildBedroomScreen(engine::Scene& scene, engine::SceneObject& all);

// The bedroom's animation controller: the phone's entry, the swipes, the hint
// and her falling asleep, with their animation events.
engine::AnimationGraph BedroomGraph();

}  // namespace content
