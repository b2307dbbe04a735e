#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// A chapter screen that is not built yet: a card with its number and title
// that a tap moves on from, with the finish values the real screen sends.
engine::SceneObject& BuildPlaceholderScreen(engine::Scene& scene, engine::SceneObject& all,
                                            int screenIndex);

}  // namespace content
