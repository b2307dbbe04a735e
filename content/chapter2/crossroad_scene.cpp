#include "content/chapter2/crossroad_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "content/chapter2/crossroad_cues.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"
#include "screens/crossroad/frogger_screen_manager.h"
#include "screens/crossroad/vehicle_spawner.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::FroggerScreenManager;
using game::VehicleSpawner;

// Drawing order in the world: the road at the back, the puddle on it, then
// lanes far to near. Vevo's own order is her lane (7, 5, 3, 1) and a lane's
// cars draw one below it: she stays in view in her lane, under the nearer
// lanes' cars. Then the splash, the rain, the buttons, the video; the pause
// overlay (100) covers them all.
constexpr int kRoadOrder = -10;
constexpr int kPuddleOrder = -1;
constexpr int kSplashOrder = 7;
constexpr int kRainOrder = 20;
constexpr int kButtonsOrder = 30;
constexpr int kVideoOrder = 50;
constexpr int kBackdropOrder = -100;

constexpr Vec2 kCarSize{300, 160};
// Where a car touches: its body, not its shadow.
constexpr Vec2 kCarBox{2.6f, 0.9f};
constexpr Vec2 kVevoSize{180, 220};
constexpr Vec2 kVevoBox{0.9f, 1.0f};
constexpr float kRainHeight = 10.8f;
// The road picture's edge colours: Sage hedge at the top, Apricot paving below.
constexpr engine::Color kHedge{0xA8 / 255.0f, 0xD5 / 255.0f, 0xB5 / 255.0f, 1};
constexpr engine::Color kPaving{0xF7 / 255.0f, 0xAC / 255.0f, 0x86 / 255.0f, 1};

engine::Sprite VevoPicture(const char* name) {
    return kit::Picture(std::string("crossroad/") + name, kVevoSize);
}

// The introduction: down the rainy street, then stopped at the kerb as a van
// rushes past.
engine::VideoClip IntroClip() {
    engine::CutsceneShot street;
    street.picture = "crossroad/intro_street";
    street.sizePixels = {2880, 1920};
    street.duration = 3.4;
    street.startOffset = {90, 0};
    street.endOffset = {-90, 0};
    street.startZoom = 1.12f;
    street.endZoom = 1.05f;
    engine::CutsceneShot kerb;
    kerb.picture = "crossroad/intro_kerb";
    kerb.sizePixels = {2880, 1920};
    kerb.duration = 3.0;
    kerb.startZoom = 1.0f;
    kerb.endZoom = 1.08f;
    // Cross-faded over the first shot, which stays opaque under it: the road
    // and Vevo behind the video never show through.
    kerb.overlap = 0.5;
    kerb.fadeIn = 0.5;
    engine::Cutscene cutscene;
    cutscene.shots = {street, kerb};
    return engine::VideoClip::Of("Crossroad introduction", std::move(cutscene));
}

engine::AnimationClip DeathClip() {
    // Knocked over: a squash, she lies on the road with stars round her
    // head, gets up and fades out; then she is put back on the kerb, where
    // "Return" fades her in. Restarting while she is unseen spares the road
    // a jump.
    constexpr float kLength = 1.3f;
    engine::AnimationClip clip("VevoDeath", kLength);
    clip.AddRotationTrack("Vevo", {{0, {0, 0, 0}},
                                   {0.15f, {0, 0, -90}},
                                   {0.95f, {0, 0, -90}},
                                   {1.05f, {0, 0, 0}},
                                   {kLength, {0, 0, 0}}});
    clip.AddScaleTrack("Vevo", {{0, {1.2f, 0.8f, 1}}, {0.2f, {1, 1, 1}}, {kLength, {1, 1, 1}}});
    clip.AddSpriteTrack<engine::SpriteRenderer>(
        "Vevo", {{0, VevoPicture("vevo_knocked")}, {1.05f, VevoPicture("vevo_stand")}});
    clip.AddActiveTrack("Vevo/DizzyStars", {{0, false}, {0.15f, true}, {0.95f, false}});
    clip.AddRotationTrack("Vevo/DizzyStars", {{0, {0, 0, 90}}, {0.95f, {0, 0, 90}}});
    clip.AddAlphaTrack<engine::SpriteRenderer>("Vevo", {{0, 1}, {1.05f, 1}, {kLength, 0}});
    clip.AddEvent<FroggerScreenManager>(kLength, &FroggerScreenManager::RestartPosition);
    return clip;
}

engine::AnimationClip ReturnClip() {
    constexpr float kLength = 0.3f;
    engine::AnimationClip clip("VevoReturn", kLength);
    clip.AddAlphaTrack<engine::SpriteRenderer>("Vevo", {{0, 0}, {kLength, 1}});
    return clip;
}

engine::AnimationClip SplashClip() {
    constexpr float kLength = 0.7f;
    engine::AnimationClip clip("PuddleSplash", kLength);
    clip.AddActiveTrack("Puddle/Splash", {{0, true}, {kLength, false}});
    clip.AddScaleTrack(
        "Puddle/Splash",
        {{0, {0.4f, 0.3f, 1}}, {0.2f, {1.05f, 1.1f, 1}}, {kLength, {1.2f, 1.15f, 1}}});
    clip.AddAlphaTrack<engine::SpriteRenderer>("Puddle/Splash", {{0, 1}, {0.35f, 1}, {kLength, 0}});
    return clip;
}

engine::AnimationClip RainClip() {
    constexpr float kLength = 0.5f;
    engine::AnimationClip clip("RainFalling", kLength, engine::Wrap::Loop);
    clip.AddPositionTrack("Rain/RainA", {{0, {0, 0, 0}}, {kLength, {-0.6f, -kRainHeight, 0}}});
    clip.AddPositionTrack("Rain/RainB", {{0, {0.6f, kRainHeight, 0}}, {kLength, {0, 0, 0}}});
    // A sheet below and one more above, for displays up to square.
    clip.AddPositionTrack("Rain/RainC",
                          {{0, {-0.6f, -kRainHeight, 0}}, {kLength, {-1.2f, -2 * kRainHeight, 0}}});
    clip.AddPositionTrack("Rain/RainD",
                          {{0, {1.2f, 2 * kRainHeight, 0}}, {kLength, {0.6f, kRainHeight, 0}}});
    return clip;
}

engine::AnimationGraph CrossroadGraph() {
    engine::AnimationGraph graph;
    graph.AddLayer("Vevo")
        .AddState("Alive")
        .AddState("Death", DeathClip())
        .AddState("Return", ReturnClip())
        .AddTransition("Alive", "Death", engine::When::Trigger("Death"))
        .AddTransition("Death", "Return", engine::When::AtEnd())
        .AddTransition("Return", "Alive", engine::When::AtEnd());
    graph.AddLayer("Puddle")
        .AddState("Still")
        .AddState("Splash", SplashClip())
        .AddAnyStateTransition("Splash", engine::When::Trigger("Puddle"))
        .AddTransition("Splash", "Still", engine::When::AtEnd());
    graph.AddLayer("Rain").AddState("Falling", RainClip());
    return graph;
}

struct LaneSpec {
    int layer;
    float y;
    float speed;                                      // negative: the lane drives left
    std::vector<std::pair<float, const char*>> cars;  // distance from the lane's start, picture
};

// The lanes, nearest first. Each starts off screen on the side its cars come
// from; the cars are spread over the 46 units a car drives before it starts over.
const std::vector<LaneSpec>& Lanes() {
    static const std::vector<LaneSpec> lanes = {
        {5,
         -1,
         3.2f,
         {{0, "car_sky"}, {10, "van_lavender"}, {22, "car_apricot"}, {33, "car_sage"}}},
        {3, 1, -4.4f, {{0, "car_apricot"}, {15, "car_sky"}, {31, "van_lavender"}}},
        {1,
         3,
         2.6f,
         {{0, "car_sage"},
          {9, "car_sky"},
          {18, "van_lavender"},
          {29, "car_apricot"},
          {38, "car_sky"}}},
    };
    return lanes;
}

void BuildLanes(engine::Scene& scene, engine::SceneObject& screen, FroggerScreenManager& manager) {
    engine::SceneObject& lanes = scene.CreateObject("VehicleSpawners", &screen);
    lanes.SetActive(false);  // the traffic starts after the video
    for (const LaneSpec& spec : Lanes()) {
        engine::SceneObject& lane = scene.CreateObject("Lane" + std::to_string(spec.layer), &lanes);
        const float start = spec.speed > 0 ? -23.0f : 23.0f;
        lane.SetLocalPosition({start, spec.y, 0});
        auto& spawner = lane.AddComponent<VehicleSpawner>();
        spawner.layer = spec.layer;
        spawner.mSpeed = spec.speed;
        spawner.froggerScreenManager = &manager;
        for (const auto& [distance, picture] : spec.cars) {
            auto& car = kit::WorldSprite(
                lane, "Car", kit::Picture(std::string("crossroad/") + picture, kCarSize),
                {spec.speed > 0 ? distance : -distance, 0}, spec.layer - 1);
            car.SetFlipX(spec.speed < 0);
            car.sceneObject().AddComponent<engine::BoxCollider2D>(kCarBox).SetContactRelay(&lane);
        }
    }
    manager.mVehicleSpawners = &lanes;
}

void BuildVevo(engine::SceneObject& screen, FroggerScreenManager& manager) {
    manager.mVevoSprites = {VevoPicture("vevo_stand"), VevoPicture("vevo_forward"),
                            VevoPicture("vevo_back"), VevoPicture("vevo_right"),
                            VevoPicture("vevo_left")};
    engine::SceneObject& vevo = kit::WorldSprite(screen, "Vevo", manager.mVevoSprites[0],
                                                 {0, -FroggerScreenManager::SCREEN_HEIGHT / 2},
                                                 FroggerScreenManager::KERB_SORTING_ORDER)
                                    .sceneObject();
    // Her body, below the big head: a car's bumper reaches it, not her bun.
    vevo.AddComponent<engine::BoxCollider2D>(kVevoBox, Vec2{0, -0.3f});
    kit::WorldSprite(vevo, "DizzyStars", kit::Picture("crossroad/dizzy_stars", {200, 90}),
                     {0, 1.0f}, 8)
        .sceneObject()
        .SetActive(false);
    manager.mVevo = &vevo;
}

void BuildPuddle(engine::SceneObject& screen) {
    engine::SceneObject& puddle =
        kit::WorldSprite(screen, "Puddle", kit::Picture("crossroad/puddle", {340, 110}),
                         {-4.25f, -1.15f}, kPuddleOrder)
            .sceneObject();
    puddle.AddComponent<engine::BoxCollider2D>(Vec2{2.6f, 0.7f});
    kit::WorldSprite(puddle, "Splash", kit::Picture("crossroad/splash", {300, 200}), {0, 0.75f},
                     kSplashOrder)
        .sceneObject()
        .SetActive(false);
}

void BuildRain(engine::Scene& scene, engine::SceneObject& screen) {
    engine::SceneObject& rain = scene.CreateObject("Rain", &screen);
    // Four sheets stacked, so that the loop's moves keep the screen covered.
    const struct {
        const char* name;
        float y;
    } sheets[] = {
        {"RainA", 0}, {"RainB", kRainHeight}, {"RainC", -kRainHeight}, {"RainD", 2 * kRainHeight}};
    for (const auto& sheet : sheets)
        kit::WorldSprite(rain, sheet.name, kit::Picture("crossroad/rain", {2880, 1080}),
                         {0, sheet.y}, kRainOrder)
            .SetColor(engine::Color::White().WithAlpha(0.85f));
}

// The hop buttons sit in the strip under the kerb row, below Vevo's feet
// (y 950 of the design) even where she stands in an outer column.
constexpr Vec2 kHopFace{124, 124};
constexpr Vec2 kHopMark{140, 140};
constexpr float kHopFromBottom = 68;

engine::SceneObject& HopButton(engine::SceneObject& canvas, const std::string& name,
                               const std::string& picture, Vec2 anchor, Vec2 position) {
    // The mark catches the tap; the drawn button sits on it and is pushed in
    // while the finger is down.
    auto& mark =
        kit::Image(canvas, name, kit::Picture("common/mark_rect", kHopMark), anchor, position);
    auto& face = kit::Image(mark.sceneObject(), "Face", kit::Picture(picture, kHopFace),
                            kit::kCentre, {0, 0});
    face.SetRaycastTarget(false);
    engine::Ref<engine::UIImage> faceRef(&face);
    auto show = [faceRef](engine::Sprite sprite) {
        return [faceRef, sprite](const engine::PointerEventData&) {
            if (faceRef) faceRef->SetSprite(sprite);
        };
    };
    auto& hooks = mark.sceneObject().AddComponent<engine::PointerHooks>();
    hooks.AddEntry(engine::PointerEventKind::Down,
                   show(kit::Picture(picture + "_pressed", kHopFace)));
    hooks.AddEntry(engine::PointerEventKind::Up, show(kit::Picture(picture, kHopFace)));
    return mark.sceneObject();
}

void BuildCanvas(engine::Scene& scene, engine::SceneObject& screen, FroggerScreenManager& manager) {
    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", kButtonsOrder);
    // Behind the world, where a tall display shows more than the road
    // picture: the hedge carried on above it and the paving below.
    engine::SceneObject& backdrop = kit::FillGroup(canvas, "BackgroundImage");
    auto& behind = backdrop.AddComponent<engine::Canvas>();
    behind.SetOverrideSorting(true);
    behind.SetSortingOrder(kBackdropOrder);
    kit::Backdrop(backdrop, "Bands", {1920, 1080}, kit::Bands{kHedge, kPaving, 0.5f}, {1920, 1080});
    // The road picture is drawn among the world's sprites: its frame goes on
    // a rectangle of its size, in the middle where the camera centres it.
    kit::PictureFrame(kit::Group(backdrop, "RoadFrame", kit::kCentre, {0, 0}, {2880, 1920}));

    // Left and right under the left thumb, forward and back under the right.
    manager.mUILeftButton = &HopButton(canvas, "UILeftButton", "crossroad/button_left",
                                       kit::kBottomLeft, {85, kHopFromBottom});
    manager.mUIRightButton = &HopButton(canvas, "UIRightButton", "crossroad/button_right",
                                        kit::kBottomLeft, {235, kHopFromBottom});
    manager.mUIBackwardButton = &HopButton(canvas, "UIBackwardButton", "crossroad/button_down",
                                           kit::kBottomRight, {-235, kHopFromBottom});
    manager.mUIForwardButton = &HopButton(canvas, "UIForwardButton", "crossroad/button_up",
                                          kit::kBottomRight, {-85, kHopFromBottom});
    // Above the forward and back pair, shown with the buttons: the keys or the
    // pad that hop, once one of them is in use.
    auto& hint = kit::Label(*manager.mUIForwardButton, "HopHint", "", 40, kit::kCentre, {-90, 130},
                            {420, 56});
    kit::HintFor(hint.sceneObject(), "", "Arrow keys hop", "The D-pad hops");
    crossroad::BuildCrossroadCues(screen, canvas, manager);
}

}  // namespace

engine::SceneObject& BuildCrossroadScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("CrossroadScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& manager = screen.AddComponent<FroggerScreenManager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(CrossroadGraph());

    BuildCanvas(scene, screen, manager);

    engine::SceneObject& road =
        kit::WorldSprite(screen, "Road", kit::Picture("crossroad/road", {2880, 1920}), {0, 0},
                         kRoadOrder)
            .sceneObject();
    road.SetActive(false);  // shown when the video ends
    manager.mBackground = &road;

    BuildLanes(scene, screen, manager);
    BuildVevo(screen, manager);
    BuildPuddle(screen);
    BuildRain(scene, screen);

    engine::SceneObject& video = scene.CreateObject("Video", &screen);
    video.AddComponent<engine::VideoPlayer>(IntroClip()).SetSortingOrder(kVideoOrder);
    manager.mVideo = &video;
    return screen;
}

}  // namespace content
