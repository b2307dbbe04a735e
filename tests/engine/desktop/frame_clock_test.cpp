#include "engine/backend/desktop/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"

namespace engine::desktop {
namespace {

TEST(FrameClock, StepsAreMeasuredAndCutAtTheLimit) {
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

TEST(FrameClock, AStepCutAtTheLimitIsLoggedOnceWithItsLength) {
    std::vector<double> clock = {10.0, 10.016, 10.766, 10.782, 10.8};
    std::size_t next = 0;
    FrameClock frames(0.1, [&] { return clock[next++]; });
    LogCapture capture;
    for (std::size_t i = 0; i < clock.size(); ++i)
        frames.Tick();
    std::vector<std::string> warnings = capture.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("750 ms"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace engine::desktop
