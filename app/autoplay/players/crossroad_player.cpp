#include "app/autoplay/players/crossroad_player.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace app::autoplay {
namespace {

// The lanes from the kerb up, by the names the scene gives them.
constexpr const char* kLanes[] = {"Lane5", "Lane3", "Lane1"};
// The kerb's height, where each crossing starts.
constexpr float kKerbY = -3;
// How long she stands before the way back to the kerb is taken.
constexpr double kSettleSeconds = 0.5;
// Half a car, half of Vevo and some room to spare, in scene units.
constexpr float kClearance = 2.4f;

bool OnTheKerb(const engine::SceneObject& vevo) {
    auto* sprite = vevo.GetComponent<engine::SpriteRenderer>();
    return std::abs(vevo.position().y - kKerbY) < 0.01f && std::abs(vevo.position().x) < 0.01f &&
           sprite && sprite->sprite().picture == "crossroad/vevo_stand";
}

}  // namespace

void CrossroadPlayer::Watch(Hands& hands, double sinceStart) {
    const double looked = sinceStart - mLastLook;
    for (int lane = 0; lane < 3; ++lane) {
        engine::SceneObject* road = hands.world().Find(kLanes[lane]);
        if (!road || road->childCount() == 0) continue;
        const float x = road->child(0)->position().x;
        const float moved = x - mLastX[lane];
        // A car that started over jumps; that look teaches nothing.
        if (mSeen[lane] && looked > 0 && std::abs(moved) < 1)
            mSpeed[lane] = static_cast<float>(moved / looked);
        mLastX[lane] = x;
        mSeen[lane] = true;
    }
    mLastLook = sinceStart;
}

bool CrossroadPlayer::ClearToCross(Hands& hands) const {
    for (int lane = 0; lane < 3; ++lane) {
        engine::SceneObject* road = hands.world().Find(kLanes[lane]);
        if (!road) return false;
        if (mSpeed[lane] == 0) return false;  // not learnt yet
        // She is in lane n from her hop n until a little after hop n + 1.
        for (double t = lane * kHopEvery; t <= (lane + 2) * kHopEvery + 0.1; t += 0.05)
            for (engine::SceneObject* car : road->children())
                if (std::abs(car->position().x + mSpeed[lane] * t) < kClearance) return false;
    }
    return true;
}

void CrossroadPlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    engine::SceneObject* vevo = hands.world().Find("Vevo");
    if (!vevo || !hands.Sees("UIForwardButton")) return;  // the video is still on
    Watch(hands, sinceStart);
    if (mHopsLeft > 0) {
        if (sinceStart < mNextHop) return;
        auto* sprite = vevo->GetComponent<engine::SpriteRenderer>();
        if (sprite && sprite->sprite().picture == "crossroad/vevo_knocked") {
            mHopsLeft = 0;  // hit after all: start again from the kerb
            return;
        }
        hands.TapKey(engine::Key::Up);
        --mHopsLeft;
        mNextHop = sinceStart + kHopEvery;
        return;
    }
    if (!OnTheKerb(*vevo)) {
        mStandingSince = -1;
        // Left somewhere else by earlier presses: back to the kerb, then to
        // the middle of it, one hop at a time.
        const engine::Vec3 at = vevo->position();
        const bool moved =
            std::abs(at.x - mLastSpot.x) > 0.001f || std::abs(at.y - mLastSpot.y) > 0.001f;
        mLastSpot = at;
        if (moved) mStillSince = sinceStart;
        if (sinceStart - mStillSince < kSettleSeconds || sinceStart < mNextHop) return;
        engine::Key back = at.y > kKerbY + 0.01f ? engine::Key::Down
                           : at.x > 0.01f        ? engine::Key::Left
                           : at.x < -0.01f       ? engine::Key::Right
                                                 : engine::Key::Count;
        if (back == engine::Key::Count) return;  // on the kerb, still turning
        hands.TapKey(back);
        mNextHop = sinceStart + kHopEvery;
        return;
    }
    if (mStandingSince < 0) mStandingSince = sinceStart;
    // A moment to look at the road before each try.
    if (sinceStart - mStandingSince < 0.5 || !ClearToCross(hands)) return;
    mHopsLeft = 4;
    mNextHop = sinceStart;
    mStandingSince = -1;
}

}  // namespace app::autoplay
