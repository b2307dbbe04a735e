#pragma once

#include <vector>

namespace engine::desktop {

// Whether a renderer that says it waits for the screen's refresh really does.
// Some drivers (and compositors that drop frames) accept vsync and ignore it:
// presents then return at once and the loop would spin. The first frames'
// steps tell: a refresh never comes faster than every 4 ms (250 Hz).
class VsyncCheck {
  public:
    explicit VsyncCheck(bool claimed) : mClaimed(claimed) {}

    // One measured frame step, in seconds.
    void Observe(double step);
    // True while the claim stands: before the verdict, and after a good one.
    bool holds() const { return mClaimed && !mFailed; }

    static constexpr int kFrames = 30;
    static constexpr double kFastestRefresh = 0.004;

  private:
    bool mClaimed;
    bool mFailed = false;
    bool mDone = false;
    std::vector<double> mSteps;
};

}  // namespace engine::desktop
