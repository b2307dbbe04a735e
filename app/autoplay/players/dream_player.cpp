#include "app/autoplay/players/dream_player.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace app::autoplay {
namespace {

// Half way between the lanes, as the trails show them.
constexpr double kBetweenTheLanes = 0.0;
constexpr double kBurnGap = 0.2;
// The rise or fall asked for, per unit of height still to go, and at most.
constexpr double kSteer = 1.5, kMostSpeed = 1.5;

}  // namespace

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
    const double wanted = std::clamp((kBetweenTheLanes - height) * kSteer, -kMostSpeed, kMostSpeed);
    if (sinceStart < mNextBurn || speed >= wanted) return;
    hands.TapKey(engine::Key::Space);
    mNextBurn = sinceStart + kBurnGap;
}

}  // namespace app::autoplay
