#include "content/chapter1/waking_walking/screen_room.h"
#include "content/chapter1/waking_walking/vevo_figure.h"
#include "content/chapter1/waking_walking/waking_walking_scenes.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/video/video_player.h"
#include "screens/waking_walking/screen3_manager.h"

namespace content {
namespace {

using game::Screen3Manager;

// From the fridge, past the door and out of the picture on the left, even
// on the widest displays.
constexpr engine::Vec2 kFrom{1180, 900};
constexpr engine::Vec2 kTo{-380, 900};
constexpr float kLength = 4.4f;
constexpr float kYawnEnd = 1.8f;
// Below the pause overlay, above everything else of the screen.
constexpr int kVideoSortingOrder = 90;

engine::AnimationClip WalkClip() {
    engine::AnimationClip clip(Screen3Manager::WALKING_ANIMATION, kLength);
    vevo::AddWalk(clip, "Vevo", kFrom, kTo, 0, kLength, 0.55f);
    vevo::AddYawnTilt(clip, "Vevo", 0.1f, kYawnEnd);
    clip.AddEvent<Screen3Manager>(kYawnEnd, &Screen3Manager::OnDataFaceMouthClose)
        .AddEvent<Screen3Manager>(kLength, &Screen3Manager::OnWalkingAnimationFinished);
    return clip;
}

// Late! The kitchen clock, the bathroom door down the hall, the shower.
// The shots are drawn beyond the design screen (their middle) so that every
// display shape from 4:3 to 8:3 and the square is covered. The shower still
// holds to the end: the change of scene fades it out, not the clip (which
// would show the kitchen again first).
engine::Cutscene OffToTheShower() {
    const engine::Vec2 size{2880, 1920};
    engine::Cutscene cutscene;
    cutscene.shots.push_back(
        {"waking_walking/cutscene_clock", 3.6, size, {0, 0}, {0, 20}, 1.0f, 1.06f, 0.5, 0, 0});
    cutscene.shots.push_back(
        {"waking_walking/cutscene_hall", 3.6, size, {80, 0}, {-80, 0}, 1.05f, 1.12f, 0, 0, 0.6});
    cutscene.shots.push_back(
        {"waking_walking/cutscene_shower", 3.8, size, {0, -20}, {0, 20}, 1.0f, 1.15f, 0, 0, 0.6});
    return cutscene;
}

}  // namespace

engine::SceneObject& BuildWalkAwayScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = RoomScreen(scene, all, "Screen6", "breakfast/kitchen");
    auto& manager = screen.AddComponent<Screen3Manager>();
    BuildFridge(screen);
    vevo::Figure vevo = vevo::Build(screen, "Vevo", kFrom, 10);
    manager.mVevoYawnFace = vevo.yawn;

    engine::SceneObject& video = scene.CreateObject("Video", &screen);
    auto& player = video.AddComponent<engine::VideoPlayer>(
        engine::VideoClip::Of("OffToTheShower", OffToTheShower()));
    player.SetSortingOrder(kVideoSortingOrder);
    video.SetActive(false);  // it plays when the walk ends and the screen activates it
    manager.mVideo = &video;

    engine::AnimationGraph graph;
    graph.AddLayer("Base").AddState("Idle").AddState(Screen3Manager::WALKING_ANIMATION, WalkClip());
    screen.GetComponent<engine::AnimationController>()->SetGraph(std::move(graph));
    return screen;
}

}  // namespace content
