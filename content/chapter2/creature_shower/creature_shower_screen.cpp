#include "content/chapter2/creature_shower/creature_shower_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "content/chapter2/creature_shower/creature_shower_cues.h"
#include "content/chapter2/creature_shower/creature_shower_videos.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/eased_keys.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "screens/creature_shower/screen9_manager.h"
#include "screens/creature_shower/shower_head_script.h"
#include "screens/creature_shower/sponge_script.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Screen9Manager;

// World places, in units (100 design pixels) from the screen's centre.
constexpr Vec3 kNuboAt{-1.8f, -0.2f, 0};
constexpr Vec3 kToolRest{6.4f, -0.7f, 0};
// Out of sight on windows up to 8:3 (14.4 units each side), the tool's
// near edge and all.
constexpr Vec3 kToolAway{16.5f, -0.7f, 0};
constexpr Vec3 kSinkHole{2.3f, -4.65f, 0};
// The shower-tool mark over the resting tool, in canvas units from the centre.
constexpr Vec2 kToolMarkAt{640, -70};
constexpr Vec2 kToolMarkSize{300, 260};

// Round the bathroom picture: the wall above its floor line, the floor below.
constexpr engine::Color kWall{0xD8 / 255.0f, 0xEE / 255.0f, 0xF6 / 255.0f, 1};
constexpr engine::Color kFloor{0xF3 / 255.0f, 0xDE / 255.0f, 0xCB / 255.0f, 1};
constexpr float kFloorLine = 0.365f;
// Its middle 1920 x 1080 is the design screen; the floor line is 0.365 of
// its height up from its bottom edge.
constexpr Vec2 kBathroomPicture{2880, 1920};

// Sorting orders of the bathroom, back to front. Foam lies at 5, puddles at 0.
constexpr int kNuboOrder = 2;
constexpr int kDustOrder = 3;
constexpr int kWaterOrder = 7;
constexpr int kToolOrder = 9;

// Nubo is drawn a quarter larger than its picture; its parts follow.
constexpr float kNuboSize = 1.25f;
constexpr Vec2 kNuboPicture{480 * kNuboSize, 540 * kNuboSize};

// Nubo's five body parts: where each collider lies on Nubo, and its size, in
// units of the picture at its own size.
struct BodyPart {
    const char* name;
    Vec2 at;
    Vec2 size;
};
constexpr BodyPart kParts[] = {
    {"Head", {0, 1.35f}, {3.2f, 0.9f}},         {"Face", {0, 0.225f}, {2.5f, 1.35f}},
    {"LeftSide", {-1.6f, -0.3f}, {0.7f, 2.2f}}, {"RightSide", {1.6f, -0.3f}, {0.7f, 2.2f}},
    {"Bottom", {0, -1.25f}, {2.5f, 1.2f}},
};
constexpr Vec2 kEyesAt{0, 0.15f};
constexpr Vec2 kEyesSize{2.0f, 0.85f};

constexpr Vec2 Sized(Vec2 v) {
    return v * kNuboSize;
}

// The tools glide in and out: quick out, gentle landing.
engine::AnimationClip ToolIn(const std::string& name, const std::string& path) {
    // Short: the tool cannot be taken until it has landed.
    constexpr float kSeconds = 0.5f;
    engine::AnimationClip clip(name, kSeconds);
    clip.AddPositionTrack(
        path, kit::Keys(kToolAway).To(kSeconds, kToolRest, engine::Ease::OutCubic, 4).Done());
    clip.AddEvent<Screen9Manager>(kSeconds, &Screen9Manager::ToolEnteredScreen);
    return clip;
}

engine::AnimationClip ToolOut(const std::string& name, const std::string& path) {
    constexpr float kSeconds = 0.4f;
    engine::AnimationClip clip(name, kSeconds);
    clip.AddPositionTrack(
        path, kit::Keys(kToolRest).To(kSeconds, kToolAway, engine::Ease::OutCubic, 4).Done());
    return clip;
}

engine::AnimationClip Squish(const std::string& name, std::vector<std::string> paths, float depth) {
    engine::AnimationClip clip(name, 0.3f);
    for (const std::string& path : paths)
        clip.AddScaleTrack(path, {{0, {1, 1, 1}},
                                  {0.1f, {1 + depth, 1 - depth, 1}},
                                  {0.2f, {1 - depth * 0.5f, 1 + depth * 0.5f, 1}},
                                  {0.3f, {1, 1, 1}}});
    return clip;
}

// The tool of each pass glides in while its bool is set and out when it
// clears; a grab squeezes the sponge and a release makes the tool bounce.
engine::AnimationGraph ToolsGraph() {
    const std::string sponge = "Bathroom/Sponge", head = "Bathroom/ShowerHead";
    engine::AnimationGraph graph;
    graph.AddLayer("Tools")
        .AddState("Away")
        .AddState("SpongeIn", ToolIn("SpongeIn", sponge))
        .AddState("SpongeOut", ToolOut("SpongeOut", sponge))
        .AddState("ShowerHeadIn", ToolIn("ShowerHeadIn", head))
        .AddState("ShowerHeadOut", ToolOut("ShowerHeadOut", head))
        .AddTransition("Away", "SpongeIn", engine::When::Bool("Sponge"))
        .AddTransition("Away", "ShowerHeadIn", engine::When::Bool("ShowerHead"))
        .AddTransition("SpongeIn", "SpongeOut", engine::When::Bool("Sponge", false))
        // Each tool is all the way out before the next comes in.
        .AddTransition("SpongeOut", "ShowerHeadIn",
                       {engine::When::AtEnd(), engine::When::Bool("ShowerHead")})
        .AddTransition("SpongeOut", "SpongeIn",
                       {engine::When::AtEnd(), engine::When::Bool("Sponge")})
        .AddTransition("ShowerHeadIn", "ShowerHeadOut", engine::When::Bool("ShowerHead", false))
        .AddTransition("ShowerHeadOut", "SpongeIn",
                       {engine::When::AtEnd(), engine::When::Bool("Sponge")})
        .AddTransition("ShowerHeadOut", "ShowerHeadIn",
                       {engine::When::AtEnd(), engine::When::Bool("ShowerHead")});
    graph.AddLayer("Touch")
        .AddState("Idle")
        .AddState("SpongeClicked", Squish("SpongeClicked", {sponge}, 0.12f))
        .AddState("ShowerToolReleased", Squish("ShowerToolReleased", {sponge, head}, 0.06f))
        .AddAnyStateTransition("SpongeClicked", engine::When::Trigger("SpongeClicked"))
        .AddAnyStateTransition("ShowerToolReleased", engine::When::Trigger("ShowerToolReleased"))
        .AddTransition("SpongeClicked", "Idle", engine::When::AtEnd())
        .AddTransition("ShowerToolReleased", "Idle", engine::When::AtEnd());
    return graph;
}

struct Nubo {
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    std::vector<engine::Ref<engine::SceneObject>> foamParents;
    engine::BoxCollider2D* eyes = nullptr;
};

Nubo BuildNubo(engine::SceneObject& bathroom, Screen9Manager& screen) {
    engine::SceneObject& nubo =
        kit::WorldSprite(bathroom, "Nubo", kit::Picture("creature_shower/nubo", kNuboPicture),
                         kNuboAt.xy(), kNuboOrder)
            .sceneObject();
    Nubo built;
    for (const BodyPart& part : kParts) {
        engine::SceneObject& object = bathroom.scene()->CreateObject(part.name, &nubo);
        object.SetLocalPosition(Vec3(Sized(part.at)));
        built.colliders.emplace_back(&object.AddComponent<engine::BoxCollider2D>(Sized(part.size)));
        built.foamParents.emplace_back(&bathroom.scene()->CreateObject("Foams", &object));
    }
    engine::SceneObject& eyes = bathroom.scene()->CreateObject("EyeMask", &nubo);
    eyes.SetLocalPosition(Vec3(Sized(kEyesAt)));
    built.eyes = &eyes.AddComponent<engine::BoxCollider2D>(Sized(kEyesSize));

    for (int layer = 1; layer <= 3; ++layer) {
        screen.mDustLayers.emplace_back(&kit::WorldSprite(
            nubo, "Dust" + std::to_string(layer),
            kit::Picture("creature_shower/dust_" + std::to_string(layer), {480, 540}), {},
            kDustOrder));
    }
    screen.mLeftEarDust =
        &kit::WorldSprite(nubo, "LeftEarDust", kit::Picture("creature_shower/ear_dust", {130, 110}),
                          {-1.55f, 2.35f}, kDustOrder);
    auto& right = kit::WorldSprite(nubo, "RightEarDust",
                                   kit::Picture("creature_shower/ear_dust", Sized({130, 110})),
                                   Sized({1.55f, 1.85f}), kDustOrder);
    right.SetFlipX(true);
    screen.mRightEarDust = &right;
    return built;
}

std::vector<engine::Sprite> Pictures(const std::string& stem, int count, Vec2 size) {
    std::vector<engine::Sprite> pictures;
    for (int i = 1; i <= count; ++i)
        pictures.push_back(kit::Picture(stem + std::to_string(i), size));
    return pictures;
}

// The shower head's water, in its own frame: it leaves the nozzles and lands
// on the spot the head faces, down and to the left, where it rinses.
constexpr Vec2 kNozzle{-0.7f, -0.45f};
constexpr Vec2 kSprayAt{-1.15f, -1.35f};
constexpr Vec2 kSpraySize{0.8f, 0.5f};  // the middle of the drawn spot
constexpr float kJetSeconds = 0.16f;
constexpr Vec2 kJetGravity{0, -9};
// So that a drop's flight ends on the spot: at + v t + g t^2 / 2 = spot.
constexpr Vec2 kJetVelocity =
    (kSprayAt - kNozzle - kJetGravity * (0.5f * kJetSeconds * kJetSeconds)) * (1 / kJetSeconds);

engine::EmitterSettings Jet(float rate, float spread, Vec2 size) {
    engine::EmitterSettings jet;
    jet.rate = rate;
    jet.lifetime = kJetSeconds;
    jet.startVelocity = kJetVelocity;
    jet.spreadDegrees = spread;
    jet.gravity = kJetGravity;
    jet.picture = "creature_shower/water_drop";
    jet.sizePixels = size;
    jet.startColor = engine::Color::White().WithAlpha(0.9f);
    jet.endColor = engine::Color::White().WithAlpha(0.5f);
    jet.sortingOrder = kWaterOrder;
    return jet;
}

// Held (its water running), the head hangs up and to the right of the finger,
// so that the water lands under the finger, where a player aims; at rest and
// flying back it stands as drawn. Its picture, spray and rinsing spot move
// together, the object itself staying where the screen puts it.
void AimHeldHeadAtTheFinger(engine::SceneObject& head, const engine::ParticleEmitter& jet) {
    auto shifted = std::make_shared<bool>(false);
    kit::Watch(head, [&head, &jet, shifted](float) {
        const bool held = jet.isEmitting();
        if (held == *shifted) return;
        *shifted = held;
        const Vec2 by = held ? kSprayAt * -1 : kSprayAt;
        if (auto* picture = head.GetComponent<engine::SpriteRenderer>()) {
            engine::Sprite sprite = picture->sprite();
            Vec2 size = sprite.worldSize();
            sprite.pivot = sprite.pivot - Vec2{by.x / size.x, by.y / size.y};
            picture->SetSprite(std::move(sprite));
        }
        if (auto* area = head.GetComponent<engine::BoxCollider2D>())
            area->SetOffset(area->offset() + by);
        for (engine::SceneObject* part : head.children())
            part->SetLocalPosition(part->localPosition() + Vec3(by));
    });
}

void BuildTools(engine::SceneObject& bathroom, Screen9Manager& screen, const Nubo& nubo) {
    engine::SceneObject& sponge =
        kit::WorldSprite(bathroom, "Sponge", kit::Picture("creature_shower/sponge", {230, 170}),
                         kToolAway.xy(), kToolOrder)
            .sceneObject();
    // A small rubbing spot, so that it works on one body part at a time.
    sponge.AddComponent<engine::BoxCollider2D>(Vec2{0.3f, 0.3f});
    auto& foaming = sponge.AddComponent<game::SpongeScript>();
    foaming.mFoams = Pictures("creature_shower/foam_", 3, {70, 64});
    foaming.mNuboColliders = nubo.colliders;
    foaming.mFoamParents = nubo.foamParents;
    foaming.eyeMask = nubo.eyes;

    engine::SceneObject& head =
        kit::WorldSprite(bathroom, "ShowerHead",
                         kit::Picture("creature_shower/shower_head", {280, 220}), kToolAway.xy(),
                         kToolOrder)
            .sceneObject();
    // It rinses where its spray lands, all of the spot, not what lies under its handle.
    head.AddComponent<engine::BoxCollider2D>(kSpraySize, kSprayAt);
    auto& rinsing = head.AddComponent<game::ShowerHeadScript>();
    rinsing.mNuboColliders = nubo.colliders;
    rinsing.mFoamParents = nubo.foamParents;
    rinsing.mWashedFoamsParent = &bathroom.scene()->CreateObject("WashedFoams", &bathroom);
    rinsing.mPuddlesParent = &bathroom.scene()->CreateObject("Puddles", &bathroom);
    rinsing.mSinkHolePos = kSinkHole;
    rinsing.mPuddles = Pictures("creature_shower/puddle_", 2, {150, 60});

    engine::SceneObject& water = bathroom.scene()->CreateObject("Water", &head);
    water.SetLocalPosition(Vec3(kNozzle));
    auto& jet = water.AddComponent<engine::ParticleEmitter>(Jet(90, 14, {22, 34}));
    jet.SetPlayOnActivate(false);
    engine::SceneObject& spray = bathroom.scene()->CreateObject("Spray", &water);
    spray.AddComponent<engine::ParticleEmitter>(Jet(60, 40, {14, 22})).SetPlayOnActivate(false);

    AimHeldHeadAtTheFinger(head, jet);

    screen.mSponge = &sponge;
    screen.mShowerHead = &head;
    screen.mWater = &jet;
    screen.mShowerToolsStartPos = kToolRest;
}

}  // namespace

engine::SceneObject& BuildCreatureShowerScreen(engine::Scene& scene, engine::SceneObject& all) {
    engine::SceneObject& screen = scene.CreateObject("NuboShowerScreen", &all);
    screen.SetActive(false);  // the kick-off object wakes it
    auto& manager = screen.AddComponent<Screen9Manager>();
    screen.AddComponent<engine::AnimationController>().SetGraph(ToolsGraph());

    engine::SceneObject& canvas = kit::Canvas(scene, &screen, "Canvas", 0);
    // The bathroom picture at the world's own scale, so that its tray stays
    // under Nubo; it covers every shape from 4:3 to 8:3 and the square, and
    // its wall and floor carry on round it on portrait displays.
    kit::Backdrop(canvas, "DTBackdrop", kBathroomPicture, kit::Bands{kWall, kFloor, kFloorLine},
                  kBathroomPicture);
    kit::Image(canvas, "BackgroundImage",
               kit::Picture("creature_shower/background", kBathroomPicture), kit::kCentre, {0, 0})
        .SetRaycastTarget(false);
    // What the finger holds: an invisible mark over the resting tool. It is on
    // in the stored scene, so that the screen's hooks reach it.
    auto& tool = kit::Image(canvas, "UIShowerTool", kit::Picture("common/mark_rect", kToolMarkSize),
                            kit::kCentre, kToolMarkAt);
    manager.mUIShowerTool = &tool.sceneObject();
    kit::FocusDrag(tool.sceneObject());

    // The bathroom in the world, behind the videos and shown after the first.
    engine::SceneObject& bathroom = scene.CreateObject("Bathroom", &screen);
    bathroom.SetActive(false);
    Nubo nubo = BuildNubo(bathroom, manager);
    BuildTools(bathroom, manager, nubo);
    manager.mBackground = &bathroom;

    creature_shower::CueAnchors anchors;
    for (const auto& collider : nubo.colliders)
        anchors.parts.push_back(&collider->sceneObject());
    anchors.bathroom = &bathroom;
    anchors.canvas = &canvas;
    anchors.toolRest = kToolRest;
    anchors.sprayAt = kSprayAt;
    anchors.nuboMiddle = kNuboAt.xy() + engine::Vec2{0, 0.2f};
    creature_shower::BuildCreatureShowerCues(
        screen, manager, *manager.mSponge->GetComponent<game::SpongeScript>(),
        *manager.mShowerHead->GetComponent<game::ShowerHeadScript>(), anchors);

    BuildCreatureShowerVideos(screen, manager);
    return screen;
}

}  // namespace content
