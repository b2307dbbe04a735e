#pragma once

#include <array>

#include "app/autoplay/screen_player.h"
#include "engine/math/vec.h"

namespace app::autoplay {

// The rainy crossroad: watches the video, then stands at the kerb watching
// the cars of the three lanes. When every lane will be clear of her column
// for the moment she passes through it, she hops forward four times with the
// up arrow, 0.3 s apart. A knock-down (a car in her lane after all) sends her
// back to the kerb, where she waits and looks again.
class CrossroadPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    static constexpr double kHopEvery = 0.3;

    // Learns each lane's speed from how far its first car moved since the last look.
    void Watch(Hands& hands, double sinceStart);
    bool ClearToCross(Hands& hands) const;

    std::array<float, 3> mLastX{};
    std::array<float, 3> mSpeed{};
    std::array<bool, 3> mSeen{};
    double mLastLook = -1;
    int mHopsLeft = 0;
    double mNextHop = 0;
    double mStandingSince = -1;
    // Where she stood at the last look away from the kerb, and since when.
    engine::Vec3 mLastSpot{};
    double mStillSince = 0;
};

}  // namespace app::autoplay
