#include "content/chapter1/waking_walking/screen_room.h"
#include "content/chapter1/waking_walking/vevo_figure.h"
#include "content/chapter1/waking_walking/waking_walking_scenes.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "screens/waking_walking/screen2_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// Her head on the pillow, the neck (the head's pivot) below it.
constexpr Vec2 kNeck{950, 790};
constexpr float kHeadScale = 1.7f;
constexpr float kHeadTilt = 12;  // degrees
// Her right eye in the head's frame, from the neck (y up).
constexpr Vec2 kRightEye{32, 90};

// Breathing under the blanket, the head stirring, and the eye popping open
// when the screen turns it on at 1.5 s, with one heavy blink after.
engine::AnimationClip WakingClip() {
    engine::AnimationClip clip("Screen2WakingAnimation", 3.5f);
    std::vector<engine::Keyframe<Vec3>> breath;
    // Five keys 0.85 s apart make two breaths, the odd ones 3 % taller. The blanket's pivot is the
    // middle of its bottom edge, so it swells upwards and that edge stays put.
    for (int k = 0; k <= 4; ++k)
        breath.push_back(
            {0.85f * static_cast<float>(k), k % 2 ? Vec3{1, 1.03f, 1} : Vec3{1, 1, 1}});
    clip.AddScaleTrack("Blanket", std::move(breath));
    // Starts at the tilt the builder sets, so nothing jumps when the clip begins; from 1.4 s the
    // head turns from 12 to 7 degrees, then slowly to 6.
    clip.AddRotationTrack("Sleeper", {{0, {0, 0, kHeadTilt}},
                                      {1.4f, {0, 0, kHeadTilt}},
                                      {1.9f, {0, 0, kHeadTilt - 5}},
                                      {3.5f, {0, 0, kHeadTilt - 6}}});
    // Still a slit of a tenth at 1.5 s, the eye overshoots to 1.12 within 0.12 s before it
    // settles, which makes it pop. The blink runs from 2.6 to 2.85 s.
    clip.AddScaleTrack("Sleeper/EyeOpen", {{0, {1, 0.1f, 1}},
                                           {1.5f, {1, 0.1f, 1}},
                                           {1.62f, {1, 1.12f, 1}},
                                           {1.72f, {1, 1, 1}},
                                           {2.6f, {1, 1, 1}},
                                           {2.7f, {1, 0.1f, 1}},
                                           {2.85f, {1, 1, 1}}});
    return clip;
}

}  // namespace

engine::SceneObject& BuildWakingScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = RoomScreen(scene, all, "Screen3", "waking_walking/bedroom");
    auto& manager = screen.AddComponent<game::Screen2Manager>();

    const engine::Sprite head = vevo::PictureAt("common/vevo_head", {280, 260}, {140, 255});
    auto& sleeper = kit::WorldSprite(screen, "Sleeper", head, kit::FromDesign(kNeck).xy(), 10);
    sleeper.sceneObject().SetLocalScale({kHeadScale, kHeadScale, 1});
    sleeper.sceneObject().SetLocalEulerAngles({0, 0, kHeadTilt});
    kit::WorldSprite(sleeper.sceneObject(), "EyesClosed",
                     vevo::PictureAt("waking_walking/eyes_closed", {280, 260}, {140, 255}), {}, 11);
    auto& eye = kit::WorldSpriteAtPixels(
        sleeper.sceneObject(), "EyeOpen",
        kit::PictureFrom("waking_walking/eye_open", {60, 64}, {0.5f, 0.5f}), kRightEye, 12);
    // It runs on below the design screen, to the bottom of square displays.
    kit::WorldSprite(screen, "Blanket",
                     vevo::PictureAt("waking_walking/blanket", {1600, 900}, {800, 900}),
                     kit::FromDesign({960, 1530}).xy(), 20);
    manager.mEyeOpen = &eye;

    engine::AnimationGraph graph;
    graph.AddLayer("Base").AddState("Screen2WakingAnimation", WakingClip());
    screen.GetComponent<engine::AnimationController>()->SetGraph(std::move(graph));
    return screen;
}

}  // namespace content
