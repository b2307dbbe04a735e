#include "content/chapter1/dream/dream_cues.h"

#include <algorithm>
#include <memory>

#include "content/chapter1/dream/dream_layout.h"
#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/cues/gauge.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "screens/dream/dream_screen_manager.h"

namespace content::dream {
namespace {

using game::DreamScreenManager;

constexpr int kBurstOrder = 12;  // over her, under the interface
constexpr float kBurstSeconds = 0.7f;
// The failure line stays a little past the restart, so it can be read.
constexpr float kFailureLineSeconds = 3.5f;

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
    Burst good, bad;
    bool wasGood = false, wasBad = false;
    float lineLeft = 0;
};

Burst MakeBurst(engine::SceneObject& vevo, const char* name, const char* picture) {
    Burst burst;
    burst.picture = &kit::WorldSprite(vevo, name, kit::Picture(picture, {300, 300}),
                                      {0, kBodyLift.y}, kBurstOrder);
    burst.picture->sceneObject().SetActive(false);
    return burst;
}

void Look(CueState& cues, const DreamScreenManager& manager,
          const engine::AnimationController* anim, float step) {
    if (!anim) return;
    bool flying = manager.state() == DreamScreenManager::SCREEN_STATES::MoonWalking &&
                  anim->currentStateName(0) == "Flight";
    cues.progress.root().SetActive(flying);
    if (flying) cues.progress.SetLevel(anim->stateTime(0) / kFlightSeconds);

    bool good = anim->GetBool("Good"), bad = anim->GetBool("Bad");
    if (good && !cues.wasGood && !bad) cues.good.Start();
    if (bad && !cues.wasBad) {
        cues.bad.Start();
        cues.card.Show(manager.strikingOut ? kFloorLine : kHitLine);
        cues.lineLeft = kFailureLineSeconds;
    }
    cues.wasGood = good;
    cues.wasBad = bad;
    cues.good.Step(step);
    cues.bad.Step(step);
    if (cues.lineLeft > 0) {
        cues.lineLeft -= step;
        if (cues.lineLeft <= 0 || !flying) cues.card.Hide();
    }
}

}  // namespace

void BuildDreamCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                    engine::SceneObject& vevo, DreamScreenManager& manager) {
    auto cues = std::make_shared<CueState>();
    engine::SceneObject& layer = kit::SortedLayer(canvas, "DTCues", 30);
    cues->progress = kit::MakeGauge(layer, "FlightProgress", kit::Gauge::Axis::Right,
                                    kit::kTopCentre, {0, -70}, 0);
    // Her date's planet at the gauge's end: where the flight goes.
    kit::Image(cues->progress.root(), "Goal", kit::Picture("dream/date_planet", {96, 96}),
               {1, 0.5f}, {50, 0})
        .SetRaycastTarget(false);
    cues->card = kit::MakeCueCard(layer, "FailureLine", kit::kTopCentre, {0, -200});
    cues->good = MakeBurst(vevo, "GoodBurst", "dream/contact_good");
    cues->bad = MakeBurst(vevo, "BadBurst", "dream/contact_bad");
    const auto* anim = screen.GetComponent<engine::AnimationController>();
    kit::Watch(screen, [cues, &manager, anim](float step) { Look(*cues, manager, anim, step); });
}

}  // namespace content::dream
