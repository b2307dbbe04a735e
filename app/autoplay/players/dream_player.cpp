#include "app/autoplay/players/dream_player.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace app::autoplay {
namespace {
// Her middle between the upper lane (y 2.2) and the lower one (y -2.2); her
// picture and collider sit 0.4 above her height.
constexpr double kHoverHeight = -0.4;
constexpr double kBurnGap = 0.2;
}  // namespace

void DreamPlayer::Play(Hands& hands, double sinceStart, std::mt19937& /*chance*/) {
    engine::SceneObject* vevo = hands.world().Find("FlyingVevo");
    if (!vevo || !hands.Sees("UIFlyUp")) return;
    const double height = vevo->position().y;
    const bool sinking = height < mLastHeight;
    mLastHeight = height;
    if (sinceStart < mNextBurn || height >= kHoverHeight || !sinking) return;
    hands.TapKey(engine::Key::Space);
    mNextBurn = sinceStart + kBurnGap;
}

}  // namespace app::autoplay
