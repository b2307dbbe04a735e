#pragma once

#include <functional>
#include <optional>

namespace engine::desktop {

// Measures the real time between frames. A step longer than the limit (a
// stall, a window being dragged) is cut to it so the game does not jump.
class FrameClock {
  public:
    using Now = std::function<double()>;  // seconds on a steady clock

    explicit FrameClock(double maxStep, Now now = SteadySeconds);

    // Seconds since the last tick; the first tick gives a nominal 1/60.
    double Tick();
    // Sleeps until `period` seconds have passed since the last tick (pacing
    // when there is no vsync, or while minimised).
    void WaitUntil(double period) const;

    static double SteadySeconds();

  private:
    double mMaxStep;
    Now mNow;
    std::optional<double> mLast;
    int mTicks = 0;  // counted up to 3
};

}  // namespace engine::desktop
