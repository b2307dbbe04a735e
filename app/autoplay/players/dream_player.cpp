#include "app/autoplay/players/dream_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace app::autoplay {
namespace {

// Her heights clear of one lane, with room for the bobbing of the burns: low
// keeps her helmet under the upper lane, high her feet over the lower one.
constexpr double kLowHeight = -1.4;
constexpr double kHighHeight = 1.0;
// How close, side to side, a drifting thing comes before it touches her
// (half of her and half of it), with some room to spare.
constexpr float kReach = 1.25f + 0.4f;
constexpr float kDefaultDrift = 1.2f;  // units a second, until one is seen
constexpr double kBurnGap = 0.2;
// The rise or fall asked for, per unit of height still to go, and at most.
constexpr double kSteer = 1.5, kMostSpeed = 1.5;

}  // namespace

double DreamPlayer::TargetHeight(Hands& hands, const engine::SceneObject& vevo, double step) {
    double soonest = std::numeric_limits<double>::infinity();
    const float at = vevo.position().x;
    for (const char* lane : {"UpperSpawner", "LowerSpawner"}) {
        engine::SceneObject* spawner = hands.world().Find(lane);
        if (!spawner) continue;
        for (engine::SceneObject* thing : spawner->children()) {
            const float x = thing->position().x;
            auto seen = mLastX.find(thing);
            float drift = kDefaultDrift;
            if (seen != mLastX.end() && step > 0 && seen->second > x)
                drift = static_cast<float>((seen->second - x) / step);
            mLastX[thing] = x;
            if (thing->name() != "Bad" || !thing->activeSelf() || x < at - kReach) continue;
            const double arrives = std::max(0.0f, x - at - kReach) / drift;
            if (arrives < soonest) {
                soonest = arrives;
                mTarget = lane[0] == 'U' ? kLowHeight : kHighHeight;
            }
        }
    }
    return mTarget;
}

void DreamPlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    engine::SceneObject* vevo = hands.world().Find("FlyingVevo");
    if (!vevo || !hands.Sees("UIFlyUp")) {
        mLastLook = -1;
        return;
    }
    const double height = vevo->position().y;
    const double step = mLastLook < 0 ? 0 : sinceStart - mLastLook;
    const double speed = step > 0 ? (height - mLastHeight) / step : 0;
    mLastHeight = height;
    mLastLook = sinceStart;
    const double target = TargetHeight(hands, *vevo, step);
    const double wanted = std::clamp((target - height) * kSteer, -kMostSpeed, kMostSpeed);
    if (sinceStart < mNextBurn || speed >= wanted) return;
    hands.TapKey(engine::Key::Space);
    mNextBurn = sinceStart + kBurnGap;
}

}  // namespace app::autoplay
