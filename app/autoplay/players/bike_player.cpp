#include "app/autoplay/players/bike_player.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace app::autoplay {
namespace {
// A careful push: let go for a while (the bike stops), then pedal; five
// seconds of pedalling from a standstill stay under the speed that crashes.
constexpr double kCycleSeconds = 5.5;
constexpr double kRestSeconds = 1.2;
}  // namespace

void BikePlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    engine::World& world = hands.world();
    engine::SceneObject* sign = world.Find("WarningSign");
    engine::SceneObject* progress = world.Find("BikeIcon");
    if (!sign || !progress || !hands.Sees("UISpeedUp")) {
        if (hands.pressing()) hands.Release();
        return;
    }
    float at = progress->localPosition().x;
    bool restarted = at < mLastProgress - 0.01f;
    mLastProgress = at;
    bool warned = sign->localScale().x > 0.5f;
    bool wantDown = true;
    if (restarted) {
        wantDown = false;
    } else if (warned) {
        if (mCarefulSince < 0) mCarefulSince = sinceStart;
        wantDown = std::fmod(sinceStart - mCarefulSince, kCycleSeconds) >= kRestSeconds;
    } else {
        mCarefulSince = -1;
    }
    if (wantDown && hands.idle()) hands.Hold("UISpeedUp");
    if (!wantDown && hands.pressing()) hands.Release();
}

}  // namespace app::autoplay
