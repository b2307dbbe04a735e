#pragma once

namespace engine {
class Scene;
}

namespace content {

// The scene "Main" (build index 0): the main menu.
void BuildMainScene(engine::Scene& scene);

}  // namespace content
