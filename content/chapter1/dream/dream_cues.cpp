#include "content/chapter1/dream/dream_cues.h"

#include <algorithm>
#include <memory>

#include "content/chapter1/dream/dream_layout.h"
#include "content/chapter1/dream/dream_legs.h"
#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/cues/gauge.h"
#include "content/common/cues/pointing_hand.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "screens/dream/dream_screen_manager.h"

namespace content::dream {
namespace {

using game::DreamScreenManager;

constexpr int kLaneOrder = 1;       // behind everything that moves
constexpr int kFloorGlowOrder = 2;  // behind the floor, which hides its lower edge
constexpr int kHaloOrder = 4;       // behind each drifting thing
constexpr int kBurstOrder = 12;     // over her, under the interface
constexpr int kHandOrder = 20;
constexpr float kBurstSeconds = 0.7f;
// The failure line stays a little past the restart, so it can be read.
constexpr float kFailureLineSeconds = 3.5f;
// The opening hint goes once she has been kept up by this many taps.
constexpr int kTapsToLearn = 4;
// The floor's glow starts at this height and is full at the floor.
constexpr float kGlowFrom = -2.3f;
// On the floor she sinks into the clouds, this deep, this fast.
constexpr float kSinkDepth = 1.1f;
constexpr float kSinkSeconds = 0.6f;
// The flight line, fully grown, above the grown fly-up icon (which reaches
// 440 up from the window's bottom edge).
constexpr engine::Vec2 kFlightLineGrown{0, 570};
// Where the hand taps: the open sky in front of her.
constexpr engine::Vec2 kTapAt{-2.6f, -0.2f};

// A picture round her that pops out and fades once started.
struct Burst {
    engine::SpriteRenderer* picture = nullptr;
    float age = kBurstSeconds;

    void Start() {
        age = 0;
        picture->sceneObject().SetActive(true);
    }
    void Step(float seconds) {
        if (age >= kBurstSeconds) return;
        age += seconds;
        float t = std::min(age / kBurstSeconds, 1.0f);
        float s = 0.6f + 0.7f * (1 - (1 - t) * (1 - t));
        picture->sceneObject().SetLocalScale({s, s, 1});
        picture->SetColor(engine::Color::White().WithAlpha(1 - t * t));
        if (t >= 1) picture->sceneObject().SetActive(false);
    }
};

struct CueState {
    kit::Gauge progress;
    kit::CueCard card;
    kit::PointingHand hand;
    Burst good, bad;
    engine::SpriteRenderer* floorGlow = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* lanes[2] = {nullptr, nullptr};
    engine::Sprite goodHalo, badRim;
    bool wasGood = false, wasBad = false, wasFiring = false;
    int taps = 0;
    float lineLeft = 0;
    float sunk = 0;
    int keptLeg = -1;
};

Burst MakeBurst(engine::SceneObject& vevo, const char* name, const char* picture) {
    Burst burst;
    burst.picture = &kit::WorldSprite(vevo, name, kit::Picture(picture, {300, 300}),
                                      {0, kBodyLift.y}, kBurstOrder);
    burst.picture->sceneObject().SetActive(false);
    return burst;
}

// Each thing that drifts in gets, once, a glow (good) or a spiky rim (bad)
// behind it, which fades with it when it is caught. (A picture is made once
// per thing, one every two seconds at most, not every frame.)
void MarkDriftingThings(CueState& cues) {
    for (engine::SceneObject* lane : cues.lanes) {
        if (!lane) continue;
        for (engine::SceneObject* thing : lane->children()) {
            engine::SceneObject* mark = thing->FindChild("Mark");
            if (!mark) {
                bool good = thing->name() == "Good";
                kit::WorldSprite(*thing, "Mark", good ? cues.goodHalo : cues.badRim, {0, 0},
                                 kHaloOrder);
                continue;
            }
            const auto* picture = thing->GetComponent<engine::SpriteRenderer>();
            auto* renderer = mark->GetComponent<engine::SpriteRenderer>();
            if (picture && renderer && renderer->color().a != picture->color().a)
                renderer->SetColor(engine::Color::White().WithAlpha(picture->color().a));
        }
    }
}

void ShowLine(CueState& cues, bool flying, bool bad, float height, engine::InputDevice device) {
    if (cues.lineLeft > 0) return;  // a failure's line is being read
    bool low = flying && !bad && height < kLowHeight;
    bool opening = flying && !bad && cues.taps < kTapsToLearn;
    if (low)
        cues.card.Show(kLowLine.For(device));
    else if (opening)
        cues.card.Show(kOpeningLine.For(device));
    else
        cues.card.Hide();
    cues.hand.Show(low || opening);
}

void Look(CueState& cues, const DreamScreenManager& manager,
          const engine::AnimationController* anim, engine::InputDevice device, float step) {
    if (!anim || !manager.mVevo) return;
    const int leg = LegOf(anim->currentStateName(0));
    const bool flying =
        manager.state() == DreamScreenManager::SCREEN_STATES::MoonWalking && leg >= 0;
    const float height = manager.mVevo->position().y;
    cues.progress.root().SetActive(flying);
    if (flying) {
        cues.progress.SetLevel(FlightShare(leg, anim->stateTime(0)));
        // The legs already flown stay won: the band shows them.
        if (leg != cues.keptLeg) {
            cues.keptLeg = leg;
            cues.progress.SetMarkAt(static_cast<float>(leg) / kLegs);
            cues.progress.ShowMark(leg > 0);
        }
    }

    const bool good = anim->GetBool("Good"), bad = anim->GetBool("Bad");
    // A burn under way (the bool "Fire" can be cleared in the frame it is set,
    // while she still falls).
    const bool firing = manager.fireCO && manager.fireCO.running();
    if (firing && !cues.wasFiring && !bad) ++cues.taps;
    if (good && !cues.wasGood && !bad) cues.good.Start();
    if (bad && !cues.wasBad) {
        cues.bad.Start();
        cues.card.Show(manager.strikingOut ? kFloorLine.For(device) : kHitLine);
        cues.lineLeft = kFailureLineSeconds;
        // After a fall the beat is shown again, until she has kept it a while.
        if (manager.strikingOut) cues.taps = std::min(cues.taps, kTapsToLearn - 2);
    }
    cues.wasGood = good;
    cues.wasBad = bad;
    cues.wasFiring = firing;
    cues.good.Step(step);
    cues.bad.Step(step);
    if (cues.lineLeft > 0) {
        cues.lineLeft -= step;
        if (cues.lineLeft <= 0 || !flying) {
            cues.lineLeft = 0;
            cues.card.Hide();
        }
    }
    ShowLine(cues, flying, bad, height, device);
    cues.hand.Step(step);

    // The floor glows as she nears it, fully once she is down on it.
    float danger = std::clamp((kGlowFrom - height) / (kGlowFrom - manager.minHeight), 0.0f, 1.0f);
    if (!flying) danger = 0;
    cues.floorGlow->SetColor(engine::Color::White().WithAlpha(danger));

    // A fall sinks her into the clouds: no bounce.
    const bool fallen = flying && bad && manager.strikingOut;
    cues.sunk = fallen ? std::min(cues.sunk + step / kSinkSeconds, 1.0f) : 0;
    float ease = 1 - (1 - cues.sunk) * (1 - cues.sunk);
    cues.body->SetLocalPosition({kBodyLift.x, kBodyLift.y - kSinkDepth * ease, 0});

    MarkDriftingThings(cues);
}

void BuildLanes(engine::SceneObject& space) {
    for (auto [name, lane] :
         {std::pair{"UpperTrail", kUpperSpawner}, std::pair{"LowerTrail", kLowerSpawner}})
        kit::WorldSprite(space, name, kit::Picture("dream/lane_trail", {2880, 80}), {0, lane.y},
                         kLaneOrder);
}

}  // namespace

void BuildDreamCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                    engine::SceneObject& space, DreamScreenManager& manager) {
    auto cues = std::make_shared<CueState>();
    engine::SceneObject& layer = kit::SortedLayer(canvas, "DTCues", 30);
    // The line over the cloud floor, where nothing drifts and the gauge is
    // far; made first, so that the gauge is drawn over it if they ever meet.
    cues->card = kit::MakeCueCard(layer, "FlightLine", kit::kBottomCentre, {0, 100});
    // Grown on a square or upright window, the line is wider than the room
    // the fly-up icon leaves beside it: it steps up above the icon.
    kit::PlaceWhenGrown(cues->card.root(), kFlightLineGrown);
    cues->progress = kit::MakeGauge(layer, "FlightProgress", kit::Gauge::Axis::Right,
                                    kit::kTopCentre, {0, -70}, 0);
    for (int leg = 1; leg < kLegs; ++leg)
        cues->progress.AddNotch(static_cast<float>(leg) / kLegs);
    // Her date's planet at the gauge's end: where the flight goes.
    kit::Image(cues->progress.root(), "Goal", kit::Picture("dream/date_planet", {96, 96}),
               {1, 0.5f}, {50, 0})
        .SetRaycastTarget(false);

    engine::SceneObject& vevo = *manager.mVevo;
    cues->body = vevo.FindChild("Body");
    cues->good = MakeBurst(vevo, "GoodBurst", "dream/contact_good");
    cues->bad = MakeBurst(vevo, "BadBurst", "dream/contact_bad");
    cues->hand = kit::MakePointingHand(space, "TapHand", kHandOrder);
    cues->hand.SetTapping(kTapAt, kCalmBeat);
    BuildLanes(space);
    cues->lanes[0] = manager.mUpperObjectSpawner.get();
    cues->lanes[1] = manager.mLowerObjectSpawner.get();
    cues->goodHalo = kit::Picture("dream/halo_good", {220, 220});
    cues->badRim = kit::Picture("dream/rim_bad", {220, 220});
    cues->floorGlow =
        &kit::WorldSprite(space, "FloorGlow", kit::Picture("dream/floor_glow", {2880, 420}),
                          {0, -2.8f}, kFloorGlowOrder);
    cues->floorGlow->SetColor(engine::Color::White().WithAlpha(0));
    const auto* anim = screen.GetComponent<engine::AnimationController>();
    engine::World* world = &screen.world();
    kit::Watch(screen, [cues, &manager, anim, world](float step) {
        Look(*cues, manager, anim, world->input().lastDevice(), step);
    });
}

}  // namespace content::dream
