#include "content/scene_list.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"

namespace content {

void RegisterScenes(engine::SceneLoader& loader) {
    // The scenes are filled in as their screens are built.
    loader.Register("Main", 0, [](engine::Scene&) {});
    loader.Register("Chapter1", 1, [](engine::Scene&) {});
    loader.Register("Chapter2", 2, [](engine::Scene&) {});
}

}  // namespace content
