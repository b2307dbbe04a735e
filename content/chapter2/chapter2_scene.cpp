#include "content/chapter2/chapter2_scene.h"

#include <vector>

#include "content/chapter2/bike/bike_screen.h"
#include "content/chapter2/creature_shower/creature_shower_screen.h"
#include "content/chapter2/crossroad_scene.h"
#include "content/chapter2/park/park_screen.h"
#include "content/chapter2/post_office/post_office_scene.h"
#include "content/chapter2/shower/shower_screen.h"
#include "content/chapter2/therapist/therapist_scene.h"
#include "content/common/pause_overlay.h"
#include "content/common/scene_scaffold.h"
#include "engine/scene/scene.h"

namespace content {

void BuildChapter2Scene(engine::Scene& scene) {
    SceneScaffold scaffold = BuildScaffold(scene);
    engine::SceneObject& all = *scaffold.all;
    // One line a screen, in the order of the story.
    std::vector<engine::SceneObject*> screens;

    // 7: the shower
    screens.push_back(&BuildShowerScreen(scene, all));

    // 8: the bicycle ride
    screens.push_back(&BuildBikeScreen(scene, all));

    // 9: the post office shift
    screens.push_back(&BuildPostOfficeScreen(scene, all));

    // 10: the therapist
    screens.push_back(&BuildTherapistScreen(scene, all));

    // 11: the rainy crossroad
    screens.push_back(&BuildCrossroadScreen(scene, all));

    // 12: washing Nubo
    screens.push_back(&BuildCreatureShowerScreen(scene, all));

    // 13: the park and the credits
    engine::SceneObject& park = BuildParkScreen(scene, all);
    screens.push_back(&park);

    SetKickoffScreens(scaffold, screens);
    GiveParkThePauseMenu(park, BuildPauseOverlay(scene));
}

}  // namespace content
