#include "content/chapter1/waking_walking/screen_room.h"
#include "content/chapter1/waking_walking/vevo_figure.h"
#include "content/chapter1/waking_walking/waking_walking_scenes.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "screens/waking_walking/screen5_manager.h"

namespace content {
namespace {

using game::Screen5Manager;

// She comes in at the door and shuffles to the middle of the kitchen; the
// breakfast screen walks her on to the fridge. Steps match the slippers of
// the walk's sound (one every 0.5 s).
constexpr engine::Vec2 kFrom{250, 900};
constexpr engine::Vec2 kTo{880, 900};
constexpr float kLength = 4.0f;
constexpr float kYawnEnd = 2.4f;

engine::AnimationClip WalkClip() {
    engine::AnimationClip clip(Screen5Manager::WALKING_ANIMATION, kLength);
    vevo::AddWalk(clip, "Vevo", kFrom, kTo, 0, kLength, 0.5f);
    vevo::AddYawnTilt(clip, "Vevo", 0.2f, kYawnEnd);
    clip.AddEvent<Screen5Manager>(kYawnEnd, &Screen5Manager::OnDataFaceMouthClose)
        .AddEvent<Screen5Manager>(kLength, &Screen5Manager::OnWalkingAnimationFinished);
    return clip;
}

}  // namespace

engine::SceneObject& BuildWalkToFridgeScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = RoomScreen(scene, all, "Screen4", "breakfast/kitchen");
    auto& manager = screen.AddComponent<Screen5Manager>();
    BuildFridge(screen);
    vevo::Figure vevo = vevo::Build(screen, "Vevo", kFrom, 10);
    manager.mVevoYawnFace = vevo.yawn;

    engine::AnimationGraph graph;
    graph.AddLayer("Base").AddState("Idle").AddState(Screen5Manager::WALKING_ANIMATION, WalkClip());
    screen.GetComponent<engine::AnimationController>()->SetGraph(std::move(graph));
    return screen;
}

}  // namespace content
