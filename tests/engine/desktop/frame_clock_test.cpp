/*
 * Checks frame timing with numbers instead of real waiting. FrameClock takes its time from a
 * function, here one that walks through a list of seconds, while VsyncCheck is handed step lengths
 * directly and gives its verdict after a fixed number of frames. Both report through the log, so a
 * LogCapture has to exist before the calls whose warnings are counted.
 */
#include "engine/backend/desktop/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/desktop/vsync_check.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

TEST(FrameClock, StepsAreMeasuredAndCutAtTheLimit) {
    // The first tick has no earlier reading and gives 1/60. Then 10.05 to 12.0 is 1.95 s, cut to
    // 0.1, and the repeated 12.0 gives 0. The list has one reading per Tick, so a second read
    // within a tick would shift the steps and run past its end.
    std::vector<double> clock = {10.0, 10.016, 10.05, 12.0, 12.0, 12.01};
    std::size_t next = 0;
    FrameClock frames(0.1, [&] { return clock[next++]; });
    std::vector<double> steps;
    for (std::size_t i = 0; i < clock.size(); ++i)
        steps.push_back(frames.Tick());
    std::vector<double> want = {1.0 / 60.0, 0.016, 0.034, 0.1, 0.0, 0.01};
    ASSERT_EQ(steps.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(steps[i], want[i], 1e-9) << "step " << i;
}

// The jump from 10.316 to 11.066 is the 750 ms in the message: the warning gives the measured
// length, not the 0.1 it was cut to.
TEST(FrameClock, AStepCutAtTheLimitIsLoggedOnceWithItsLength) {
    // The first frame (start-up) is slow too, and not logged.
    std::vector<double> clock = {10.0, 10.3, 10.316, 11.066, 11.082, 11.1};
    std::size_t next = 0;
    FrameClock frames(0.1, [&] { return clock[next++]; });
    LogCapture capture;
    for (std::size_t i = 0; i < clock.size(); ++i)
        frames.Tick();
    std::vector<std::string> warnings = capture.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("750 ms"), std::string::npos) << warnings[0];
}

TEST(VsyncCheck, PresentsThatDoNotWaitOverruleTheClaim) {
    struct Case {
        const char* name;
        bool claimed;
        double step;
        bool holds;
    };
    for (Case c : {Case{"a 60 Hz screen", true, 1 / 60.0, true},
                   Case{"a 240 Hz screen", true, 1 / 240.0, true},
                   Case{"presents that return at once", true, 0.0005, false},
                   Case{"no vsync asked", false, 1 / 60.0, false}}) {
        VsyncCheck check(c.claimed);
        LogCapture capture;
        // Slow start-up frames do not decide it.
        for (int i = 0; i < 5; ++i)
            check.Observe(0.1);
        // Stops one frame short of kFrames, so that the claim can be seen still standing before
        // the next Observe brings the verdict.
        for (int i = 5; i < VsyncCheck::kFrames - 1; ++i)
            check.Observe(c.step);
        EXPECT_EQ(check.holds(), c.claimed) << c.name << ", before the verdict";
        check.Observe(c.step);
        EXPECT_EQ(check.holds(), c.holds) << c.name;
        EXPECT_EQ(capture.texts(LogLevel::Warning).size(), c.claimed && !c.holds ? 1u : 0u)
            << c.name;
    }
}

}  // namespace
}  // namespace engine::desktop
