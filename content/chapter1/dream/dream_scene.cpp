#include "content/chapter1/dream/dream_scene.h"

#include <string>
#include <tuple>

#include "content/chapter1/dream/dream_cues.h"
#include "content/chapter1/dream/dream_layout.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "screens/dream/dream_screen_manager.h"
#include "screens/dream/flying_vevo_script.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::DreamScreenManager;
using namespace content::dream;

constexpr Vec2 kObjectSize{150, 150};
// Her core: the helmet and the body under it, a little inside their outline
// (arms and legs do not touch), so that she fits between the lanes.
constexpr Vec2 kVevoTouchSize{1.2f, 1.9f};
constexpr Vec2 kVevoTouchCentre{0, 0.65f};
// The icon is drawn at three times its rectangle; each burn swells it from 2.5.
constexpr float kIconScale = 3;

// Entries without a value count on from the one before: legs 7, torso 8, arms 9, faces 10, effects
// 11, so a new entry shifts those after it. The icon at 30 lies over the flight, the kiss from 40
// over the icon, the veil over them all.
enum Order {
    kCanvasOrder = -10,
    kPlanetOrder = 2,
    kEdgeOrder = 3,
    kFlameOrder = 6,
    kLegOrder,
    kTorsoOrder,
    kArmOrder,
    kFaceOrder,
    kEffectOrder,
    kIconOrder = 30,
    kKissBackdropOrder = 40,
    kKissFigureOrder,
    kKissHeartOrder,
    kVeilOrder = 60,
};

engine::Sprite Pic(const std::string& name, Vec2 size) {
    return kit::Picture("dream/" + name, size);
}

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, DreamScreenManager& manager) {
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", kCanvasOrder);
    // Larger than the design and not scaled, like the world drawn over it.
    kit::Image(canvas, "BackgroundImage", Pic("space", {2880, 1480}), kit::kCentre, {0, 0});
    // The cloud ceiling and floor reach past the sky picture: the frame goes
    // round them, from the ceiling's top to the floor's bottom.
    kit::PictureFrame(kit::Group(canvas, "DTSpaceFrame", kit::kCentre, {0, -15}, {2880, 1960}));
    // The whole screen fires the burner; the icon shows it.
    auto& control = kit::FillImage(canvas, "UIFlyUp", kit::Picture("common/mark_rect", {16, 16}));
    engine::SceneObject& front = kit::SortedLayer(control.sceneObject(), "Front", kIconOrder);
    auto& icon = kit::Image(front, "FlyUpIcon", Pic("fly_up_icon", {64, 64}), kit::kBottomRight,
                            {-170, 150});
    icon.SetRaycastTarget(false);
    icon.sceneObject().SetLocalScale({kIconScale, kIconScale, kIconScale});
    manager.mUIFlyUpImage = &control.sceneObject();
    manager.mFlyUpIcon = &icon.sceneObject();
}

// Hangs a limb by its joint: `pivot` is the joint as a fraction of the picture and `at` its place
// on the body, so turning the returned object swings the limb about shoulder or hip.
engine::SceneObject& Limb(engine::SceneObject& body, const std::string& name,
                          const std::string& picture, Vec2 size, Vec2 pivot, Vec3 at, int order,
                          bool mirrored) {
    auto& limb = kit::WorldSprite(body, name, kit::PictureFrom("dream/" + picture, size, pivot),
                                  at.xy(), order);
    limb.SetFlipX(mirrored);
    return limb.sceneObject();
}

void BuildVevo(engine::SceneObject& space, DreamScreenManager& manager,
               engine::AnimationController& animator) {
    engine::SceneObject& vevo = kit::WorldGroup(space, "FlyingVevo", kVevoStart.xy());
    vevo.AddComponent<engine::BoxCollider2D>(kVevoTouchSize, kVevoTouchCentre);
    vevo.AddComponent<game::FlyingVevoScript>().screenAnimator = &animator;
    engine::SceneObject& body = kit::WorldGroup(vevo, "Body", kBodyLift.xy());

    kit::WorldSprite(body, "Flame", Pic("flame", {150, 170}), kFlame.xy(), kFlameOrder)
        .sceneObject()
        .SetActive(false);
    const Vec2 legSize{56, 104};
    const Vec2 hip{0.5f, 0.88f};
    manager.mRightLeg = &Limb(body, "RightLeg", "leg", legSize, hip, kRightHip, kLegOrder, false);
    manager.mLeftLeg = &Limb(body, "LeftLeg", "leg", legSize, hip, kLeftHip, kLegOrder, true);
    kit::WorldSprite(body, "Torso", Pic("vevo_fly", {220, 270}), kTorso.xy(), kTorsoOrder);
    const Vec2 armSize{104, 52};
    const Vec2 shoulder{0.12f, 0.5f};
    manager.mRightHand =
        &Limb(body, "RightHand", "arm", armSize, shoulder, kRightShoulder, kArmOrder, false);
    manager.mLeftHand =
        &Limb(body, "LeftHand", "arm", armSize, shoulder, kLeftShoulder, kArmOrder, true);
    for (const char* face : {"face_happy", "face_dizzy"})
        kit::WorldSprite(body, face, Pic(face, {220, 270}), kTorso.xy(), kFaceOrder)
            .sceneObject()
            .SetActive(false);
    kit::WorldSprite(body, "Sparkles", Pic("sparkles", {380, 380}), {0, 0.1f}, kEffectOrder)
        .sceneObject()
        .SetActive(false);
    kit::WorldSprite(body, "DizzyStars", Pic("dizzy_stars", {240, 120}), kHeadTop.xy(),
                     kEffectOrder)
        .sceneObject()
        .SetActive(false);
    manager.mVevo = &vevo;
}

void BuildSpace(engine::SceneObject& screen, DreamScreenManager& manager,
                engine::AnimationController& animator) {
    engine::SceneObject& space = kit::WorldGroup(screen, "Space", {0, 0});
    kit::WorldSprite(space, "DatePlanet", Pic("date_planet", {380, 380}), kDatePlanetStart.xy(),
                     kPlanetOrder);
    // Their edges at y 4.05 and -3.95; drawn on past the top and bottom of
    // square displays.
    kit::WorldSprite(space, "Ceiling", Pic("ceiling", {2880, 560}), {0, 6.85f}, kEdgeOrder);
    kit::WorldSprite(space, "Floor", Pic("floor", {2880, 600}), {0, -6.95f}, kEdgeOrder);
    manager.mUpperObjectSpawner = &kit::WorldGroup(space, "UpperSpawner", kUpperSpawner.xy());
    manager.mLowerObjectSpawner = &kit::WorldGroup(space, "LowerSpawner", kLowerSpawner.xy());
    BuildVevo(space, manager, animator);
}

void BuildKiss(engine::SceneObject& screen) {
    engine::SceneObject& kiss = kit::WorldGroup(screen, "KissScene", {0, 0});
    kit::WorldSprite(kiss, "Backdrop", Pic("kiss_backdrop", {2880, 1920}), {0, 0},
                     kKissBackdropOrder);
    for (auto [name, picture, at] : {std::tuple{"VevoKiss", "vevo_kiss", kVevoKissStart},
                                     std::tuple{"DateKiss", "date_kiss", kDateKissStart}})
        kit::WorldSprite(kiss, name, Pic(picture, {440, 560}), at.xy(), kKissFigureOrder)
            .sceneObject()
            .SetLocalScale({kKissScale, kKissScale, 1});
    kit::WorldSprite(kiss, "Heart", Pic("heart", {240, 220}), {0, 2.9f}, kKissHeartOrder)
        .sceneObject()
        .SetLocalScale({0, 0, 1});
    kit::WorldSprite(kiss, "HeartLeft", Pic("heart", {120, 110}), {-2.6f, 3.2f}, kKissHeartOrder)
        .sceneObject()
        .SetLocalScale({0, 0, 1});
    kit::WorldSprite(kiss, "HeartRight", Pic("heart", {120, 110}), {2.7f, 3.5f}, kKissHeartOrder)
        .sceneObject()
        .SetLocalScale({0, 0, 1});
    kiss.SetActive(false);
}

void SetPictures(DreamScreenManager& manager) {
    // Appends to the manager's lists, so a second call would double them.
    for (const char* good : {"good_star", "good_heart", "good_donut", "good_flower", "good_moon"})
        manager.mGoodObjects.push_back(Pic(good, kObjectSize));
    for (const char* bad : {"bad_meteor", "bad_alarm", "bad_spiky", "bad_storm"})
        manager.mBadObjects.push_back(Pic(bad, kObjectSize));
}

// The screen's default speeds barely move her across this world; here they are
// scaled so that a burn is seen and felt (the heights stay as they are), and
// gravity takes away one burn's push in a calm beat.
void Tune(DreamScreenManager& manager) {
    constexpr float kWorldScale = 30;
    manager.maxSpeed *= kWorldScale;
    manager.rocketSpeedBoost *= kWorldScale;
    // A burn pushes for its length and the frame it starts in.
    constexpr float kFrame = 1.0f / 60;
    manager.moonGravity =
        -manager.rocketSpeedBoost * (manager.rocketBoostTime + kFrame) / kCalmBeat;
}

}  // namespace

engine::SceneObject& BuildDreamScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("DreamScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& manager = screen.AddComponent<DreamScreenManager>();
    auto& animator = screen.AddComponent<engine::AnimationController>();
    animator.SetGraph(DreamGraph());
    BuildCanvas(scene, screen, manager);
    BuildSpace(screen, manager, animator);
    dream::BuildDreamCues(screen, *screen.FindChild("Canvas"), *screen.FindChild("Space"), manager);
    BuildKiss(screen);
    auto& veil = kit::WorldSprite(
        screen, "IntroVeil", kit::Picture("common/dream_veil", {2880, 1920}), {0, 0}, kVeilOrder);
    veil.SetColor({1, 1, 1, 1});
    SetPictures(manager);
    Tune(manager);
    return screen;
}

}  // namespace content
