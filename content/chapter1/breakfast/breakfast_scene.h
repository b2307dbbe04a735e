#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 5: breakfast at the fridge. Vevo opens the fridge, four foods glow on
// its shelves ("UIKrembo", "UINaknik", "UIPizza", "UISushi"), and she eats the one tapped.
engine::SceneObject& BuildBreakfastScreen(engine::Scene& scene, engine::SceneObject& all);

}  // namespace content
