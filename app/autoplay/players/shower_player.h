#pragma once

#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// The shower: reads the thermometer and, once its column has settled, taps
// Warm when it stands below the middle and Cold when above, until the
// buttons go away.
class ShowerPlayer : public ScreenPlayer {
  public:
    void Play(Hands& hands, double sinceStart, std::mt19937& chance) override;

  private:
    bool mSeen = false;
    float mMiddle = 0;  // the column's height at the start: the middle of the scale
    float mLast = 0;
    double mStillSince = 0;
    double mLastTap = -10;
};

}  // namespace app::autoplay
