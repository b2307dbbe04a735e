/*
 * Creates the objects shared by the scenes and the black fade between them. BuildScaffold comes
 * first and returns plain pointers to the content root and the kick-off object; once the screens
 * exist, SetKickoffScreens hands them to that kick-off object.
 */
#include "content/common/scene_scaffold.h"

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/ui_image.h"
#include "shell/display/set_resolution.h"
#include "shell/kickoff_script.h"
#include "shell/level_loader.h"

namespace content {
namespace {

// Far above the pause overlay's order of 100, so the black covers an open pause panel too.
constexpr int kTransitionSortingOrder = 1000;
constexpr float kFadeSeconds = 1.0f;

// The track paths start below the object holding the controller and must match the names used in
// BuildLevelLoader; renaming the canvas or its fill there means changing them here. No transition
// leaves FadeOut, so the picture stays black until another scene takes over.
engine::AnimationGraph TransitionGraph() {
    engine::AnimationClip fadeIn("FadeFromBlack", kFadeSeconds);
    fadeIn.AddAlphaTrack<engine::UIImage>("TransitionCanvas/Black", {{0, 1}, {kFadeSeconds, 0}});
    engine::AnimationClip fadeOut("FadeToBlack", kFadeSeconds);
    fadeOut.AddAlphaTrack<engine::UIImage>("TransitionCanvas/Black", {{0, 0}, {kFadeSeconds, 1}});
    engine::AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("FadeIn", std::move(fadeIn))
        .AddState("FadeOut", std::move(fadeOut))
        .AddTransition("FadeIn", "FadeOut", engine::When::Trigger("Start"));
    return graph;
}

void BuildLevelLoader(engine::Scene& scene) {
    engine::SceneObject& loader = scene.CreateObject("LevelLoader");
    auto& transition = loader.AddComponent<engine::AnimationController>();
    transition.SetGraph(TransitionGraph());
    loader.AddComponent<game::LevelLoader>().transition = &transition;
    engine::SceneObject& canvas =
        kit::Canvas(scene, &loader, "TransitionCanvas", kTransitionSortingOrder);
    // Fill catches presses by default. This one stays on top of everything after fading to alpha
    // 0, so it would take the presses meant for the screens.
    kit::Fill(canvas, "Black", engine::Color::Black()).SetRaycastTarget(false);
}

}  // namespace

SceneScaffold BuildScaffold(engine::Scene& scene) {
    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    // WorldPoint puts sprites at z 0, so the camera stands 10 units off that plane.
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<game::SetResolution>();
    scene.CreateObject(engine::EventDispatcher::kObjectName)
        .AddComponent<engine::EventDispatcher>();
    SceneScaffold scaffold;
    scaffold.all = &scene.CreateObject("All");
    BuildLevelLoader(scene);
    scaffold.kickoff = &scene.CreateObject("KickOff");
    scaffold.kickoff->AddComponent<game::KickoffScript>();
    return scaffold;
}

void SetKickoffScreens(const SceneScaffold& scaffold,
                       const std::vector<engine::SceneObject*>& screens) {
    // Needs a scaffold from BuildScaffold, since a default one holds a null kickoff. Screens are
    // appended, so a second call adds to the list.
    auto* kickoff = scaffold.kickoff->GetComponent<game::KickoffScript>();
    for (engine::SceneObject* screen : screens)
        kickoff->mScreens.emplace_back(screen);
}

}  // namespace content
