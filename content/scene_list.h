#pragma once

#include "content/scene_options.h"

namespace engine {
class SceneLoader;
}

namespace content {

// Puts the game's scenes in the scene list: "Main" (0), "Chapter1" (1), "Chapter2" (2).
void RegisterScenes(engine::SceneLoader& loader, SceneOptions options = {});

}  // namespace content
