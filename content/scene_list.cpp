/*
 * Registers each scene's builder with the loader under a name and a build index.
 */
#include "content/scene_list.h"

#include "content/chapter1/chapter1_scene.h"
#include "content/chapter2/chapter2_scene.h"
#include "content/main_menu/main_scene.h"
#include "engine/scene/scene_loader.h"

namespace content {

void RegisterScenes(engine::SceneLoader& loader, SceneOptions options) {
    // The lambda copies options, because the parameter is gone once this function returns.
    loader.Register("Main", 0, [options](engine::Scene& scene) { BuildMainScene(scene, options); });
    loader.Register("Chapter1", 1, BuildChapter1Scene);
    loader.Register("Chapter2", 2, BuildChapter2Scene);
}

}  // namespace content
