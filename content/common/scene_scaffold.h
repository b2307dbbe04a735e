#pragma once

#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// What every scene of the game carries: the main camera with its fitting,
// the interface event dispatcher "EventSystem", the content root "All", the
// transition "LevelLoader" (trigger "Start" fades to black; a new scene
// fades in from black) and the kick-off object that wakes the screens.
struct SceneScaffold {
    engine::SceneObject* all = nullptr;
    engine::SceneObject* kickoff = nullptr;
};

SceneScaffold BuildScaffold(engine::Scene& scene);

// Lists the scene's screen objects on the kick-off object, in order.
void SetKickoffScreens(const SceneScaffold& scaffold,
                       const std::vector<engine::SceneObject*>& screens);

}  // namespace content
