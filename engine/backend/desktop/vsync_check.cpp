#include "engine/backend/desktop/vsync_check.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine::desktop {

void VsyncCheck::Observe(double step) {
    if (!mClaimed || mDone) return;
    mSteps.push_back(step);
    if (static_cast<int>(mSteps.size()) < kFrames) return;
    mDone = true;
    // The median: a few slow frames at the start must not hide the rest.
    std::nth_element(mSteps.begin(), mSteps.begin() + kFrames / 2, mSteps.end());
    mFailed = mSteps[kFrames / 2] < kFastestRefresh;
    mSteps.clear();
    mSteps.shrink_to_fit();
    if (mFailed) Log::Warning("Vsync is on but presents do not wait: frames are paced instead");
}

}  // namespace engine::desktop
