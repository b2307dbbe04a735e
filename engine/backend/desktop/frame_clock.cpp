#include "engine/backend/desktop/frame_clock.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/log/log.h"

namespace engine::desktop {

FrameClock::FrameClock(double maxStep, Now now) : mMaxStep(maxStep), mNow(std::move(now)) {}

double FrameClock::Tick() {
    double now = mNow();
    if (mTicks < 3) ++mTicks;
    double step = mLast ? now - *mLast : 1.0 / 60.0;
    mLast = now;
    // The cut hides a stall from game time: say so, once per stall. The
    // first frame (the start-up's building and drawing) is no stall of play.
    if (step > mMaxStep && mTicks >= 3)
        Log::Warning("Frame hitch: " + std::to_string(static_cast<long>(step * 1000 + 0.5)) +
                     " ms between two frames, the game moved on by " +
                     std::to_string(static_cast<long>(mMaxStep * 1000 + 0.5)) + " ms");
    return std::clamp(step, 0.0, mMaxStep);
}

void FrameClock::WaitUntil(double period) const {
    if (!mLast || period <= 0) return;
    double remaining = *mLast + period - mNow();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

double FrameClock::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine::desktop
