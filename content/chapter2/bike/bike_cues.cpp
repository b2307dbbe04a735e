#include "content/chapter2/bike/bike_cues.h"

#include <algorithm>
#include <memory>

#include "content/chapter2/bike/bike_animations.h"
#include "content/common/cues/cue_card.h"
#include "content/common/cues/cue_watch.h"
#include "content/common/cues/gauge.h"
#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "screens/bike/bike_screen_manager.h"

namespace content::bike {
namespace {

using game::BikeScreenManager;

// Passing an obstacle is safe below this share of the top speed (the ride's
// own rule, drawn where the gauge's green meets its red).
constexpr float kSafeShare = 0.6f;
// How long the broken rule stays up after the ride starts again.
constexpr float kCrashLineSeconds = 4.5f;
constexpr float kStandingHint = 3;
// "All clear" stays until she pedals off (a little speed) or for this long.
constexpr float kAllClearSeconds = 5;
constexpr float kPedallingOff = 0.25f;
// Where the cards stand once grown on a square or upright window.
constexpr engine::Vec2 kCardGrown{-107, 150};

struct CueState {
    kit::Gauge gauge;
    kit::CueCard card;
    kit::CueCard arrival;
    engine::SceneObject* hint = nullptr;
    float lastDistance = 0;
    int lastWarned = 0;  // the obstacle of the last warning: the one a crash hit
    int crashedAt = -1;
    float crashLineLeft = 0;
    float standing = 0;  // seconds the bike has stood with the way clear
    bool wasWarning = false;
    float allClearLeft = 0;
    engine::Sprite footDown;
};

// Standing, she puts her near foot down on the road; the ride gives the leg
// its pedalling picture back as soon as she moves off.
void FootDown(CueState& cues, const BikeScreenManager& ride) {
    bool standing = ride.state() == BikeScreenManager::SCREEN_STATES::Cycling && ride.isBraking() &&
                    !ride.isTumbling() && ride.currentSpeed() <= 0;
    if (standing && ride.mRightLeg && !(ride.mRightLeg->sprite() == cues.footDown))
        ride.mRightLeg->SetSprite(cues.footDown);
}

void Look(CueState& cues, const BikeScreenManager& ride, const engine::AnimationController* anim,
          float step) {
    float distance = ride.distance();
    // The ride starts again from nothing after a crash.
    if (distance + 1 < cues.lastDistance) {
        cues.crashedAt = cues.lastWarned;
        cues.crashLineLeft = kCrashLineSeconds;
    }
    cues.lastDistance = distance;

    bool finale = ride.state() == BikeScreenManager::SCREEN_STATES::Crashing;
    bool warning = !finale && anim && anim->GetBool("warning");
    // The pedal's hint until the first push, and again when the bike has
    // stood a while with nothing in the way (after waiting for grandma).
    // While a warning is up its line says what to do: a "Hold" beside it
    // would say the opposite.
    bool standing = ride.currentSpeed() <= 0 && !warning && !finale;
    cues.standing = standing ? cues.standing + step : 0;
    bool hint = distance <= 0 || cues.standing > kStandingHint;
    if (cues.hint->activeSelf() != hint) cues.hint->SetActive(hint);
    if (warning) cues.lastWarned = ride.nextObstacle();
    float share = ride.currentSpeed() / ride.mMaxSpeed;
    cues.gauge.root().SetActive(!finale);
    cues.gauge.SetLevel(share);
    cues.gauge.ShowMark(warning);

    // The way has cleared ahead of her: say she may ride on.
    if (cues.wasWarning && !warning && !finale && !ride.isTumbling() && cues.crashLineLeft <= 0)
        cues.allClearLeft = kAllClearSeconds;
    cues.wasWarning = warning;
    if (warning || share >= kPedallingOff) cues.allClearLeft = 0;
    cues.allClearLeft = std::max(0.0f, cues.allClearLeft - step);

    cues.crashLineLeft = std::max(0.0f, cues.crashLineLeft - step);
    // At the end she lands in the hedge by the post office: say she is there.
    bool arrived = finale && distance >= ride.mTotalDistance - 40 && ride.currentSpeed() <= 0;
    if (arrived) cues.arrival.Show(ArrivalLine());
    if (finale)
        cues.card.Hide();
    else if (cues.crashLineLeft > 0 && !warning)
        cues.card.Show(CrashLine(cues.crashedAt));
    else if (warning)
        cues.card.Show(WarningLine(ride.nextObstacle()));
    else if (cues.allClearLeft > 0)
        cues.card.Show(AllClearLine());
    else
        cues.card.Hide();
    FootDown(cues, ride);
}

}  // namespace

const char* WarningLine(int obstacle) {
    switch (obstacle) {
        case 0:
            return "Grandma is crossing: let go and wait";
        case 1:
            return "Snail on the road: wait, or pedal gently";
        case 2:
            return "A can on the road: wait, or pedal gently";
        default:
            return "Road works: wait, or pedal gently";
    }
}

const char* CrashLine(int obstacle) {
    switch (obstacle) {
        case 0:
            return "Too fast! Let go and wait for grandma";
        case 1:
            return "Too fast! Let go and wait for the snail";
        case 2:
            return "Too fast! Let go and wait for the can";
        default:
            return "Too fast! Let go and wait at the works";
    }
}

const char* AllClearLine() {
    return "All clear: hold to pedal";
}

const char* ArrivalLine() {
    return "Made it to the post office, just!";
}

void BuildBikeCues(engine::SceneObject& screen, engine::SceneObject& layer, BikeScreenManager& ride,
                   engine::SceneObject& pedalHint, engine::Sprite footDown) {
    auto cues = std::make_shared<CueState>();
    // Beside the pedal, which sits at (-210, -330) from the top right.
    cues->gauge = kit::MakeGauge(layer, "SpeedGauge", kit::Gauge::Axis::Up, kit::kTopRight,
                                 {-410, -335}, kSafeShare);
    cues->gauge.UseZones();
    cues->gauge.root().SetLocalScale({1.1f, 1.1f, 1});
    cues->footDown = footDown;
    // Under the warning sign, clear of the road. Grown on a square or upright
    // window, where the street is fitted to the width, a card that kept its
    // place would climb over the sign and the route gauge: both stop just
    // under the sign then.
    cues->card = kit::MakeCueCard(layer, "RideCue", kit::kCentre, {-60, 110});
    kit::PlaceWhenGrown(cues->card.root(), kCardGrown);
    // In the sky over the post office, leaving its sign in view.
    cues->arrival = kit::MakeCueCard(layer, "ArrivalCue", kit::kCentre, {-60, 300});
    kit::PlaceWhenGrown(cues->arrival.root(), kCardGrown);
    cues->hint = &pedalHint;
    const auto* anim = screen.GetComponent<engine::AnimationController>();
    kit::Watch(screen, [cues, &ride, anim](float step) { Look(*cues, ride, anim, step); });
}

}  // namespace content::bike
