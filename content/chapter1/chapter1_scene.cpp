#include "content/chapter1/chapter1_scene.h"

#include <vector>

#include "content/chapter1/bedroom/bedroom_scene.h"
#include "content/chapter1/breakfast/breakfast_scene.h"
#include "content/chapter1/dream/dream_scene.h"
#include "content/chapter1/waking_walking/waking_walking_scenes.h"
#include "content/common/pause_overlay.h"
#include "content/common/scene_scaffold.h"
#include "engine/scene/scene.h"

namespace content {

void BuildChapter1Scene(engine::Scene& scene) {
    SceneScaffold scaffold = BuildScaffold(scene);
    engine::SceneObject& all = *scaffold.all;
    // One line a screen, in the order of the story.
    std::vector<engine::SceneObject*> screens;

    // 1: the bedroom dating app
    screens.push_back(&BuildBedroomScreen(scene, all));

    // 2: the space dream
    screens.push_back(&BuildDreamScreen(scene, all));

    // 3: waking up
    screens.push_back(&BuildWakingScreen(scene, all));

    // 4: the walk to the fridge
    screens.push_back(&BuildWalkToFridgeScreen(scene, all));

    // 5: breakfast at the fridge
    screens.push_back(&BuildBreakfastScreen(scene, all));

    // 6: the walk out of the door
    screens.push_back(&BuildWalkAwayScreen(scene, all));

    SetKickoffScreens(scaffold, screens);
    BuildPauseOverlay(scene);
}

}  // namespace content
