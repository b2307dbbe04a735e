#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 10, the therapist: Vevo on the couch under three answer bubbles, the
// therapist in her armchair, and the clock on the wall.
engine::SceneObject& BuildTherapistScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
