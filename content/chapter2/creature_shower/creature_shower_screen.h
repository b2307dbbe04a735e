#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 12: Vevo meets dusty Nubo and washes it in the bathroom, with the
// sponge and the shower head, pass after pass, until it shines.
engine::SceneObject& BuildCreatureShowerScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
