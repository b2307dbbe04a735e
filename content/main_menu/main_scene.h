#pragma once

#include "content/scene_options.h"

namespace engine {
class Scene;
}

namespace content {

// The scene "Main" (build index 0): the main menu; its debug screen only
// with options.debugControls.
void BuildMainScene(engine::Scene& scene, const SceneOptions& options = {});

}  // namespace content
