#include "app/autoplay/players/shower_player.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "screens/shower/screen6_manager.h"

namespace app::autoplay {
namespace {
// How long the column must stand still, and the least time between taps (the
// hand has to reach the faucet).
constexpr double kSettleSeconds = 0.6;
constexpr double kTapGapSeconds = 1.5;
}  // namespace

void ShowerPlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    engine::SceneObject* column = hands.world().Find("ThermometerLiquid");
    if (!column) return;
    float height = column->position().y;
    if (!mSeen) {
        mSeen = true;
        // The middle of the thermometer, wherever the column stands when the
        // player looks first (a storm of presses may have moved it).
        mMiddle =
            0.5f * (game::Screen6Manager::TERMOMETER_MIN + game::Screen6Manager::TERMOMETER_MAX);
        mLast = height;
        mStillSince = sinceStart;
    }
    if (height != mLast) mStillSince = sinceStart;
    mLast = height;
    if (!hands.idle() || sinceStart - mStillSince < kSettleSeconds ||
        sinceStart - mLastTap < kTapGapSeconds)
        return;
    if (hands.Tap(height < mMiddle ? "UIWarmButton" : "UIColdButton")) mLastTap = sinceStart;
}

}  // namespace app::autoplay
