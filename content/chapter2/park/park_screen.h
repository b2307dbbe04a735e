#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Screen 13: Vevo and Nubo on a park bench under drifting clouds, the
// credits, the link to the game's page, and back to the menu.
engine::SceneObject& BuildParkScreen(engine::Scene& scene, engine::SceneObject& all);

// The credits take the pause away: the park needs the scene's pause overlay.
void GiveParkThePauseMenu(engine::SceneObject& parkScreen, engine::SceneObject& pauseOverlay);

}  // namespace content
