/*
 * Checks ApplyEase, which maps progress from 0 to 1 onto an eased value. One test runs through the
 * list of eases for the ends of the range and for input outside it, one compares known points, and
 * one measures the overshoot of OutBack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Kept by hand: an ease missing here is not covered by the range test.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                              Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                              Ease::OutSine, Ease::InOutSine, Ease::OutBack,    Ease::SmoothStep};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(ApplyEase(ease, 0), 0.0f);
        // Compared exactly, with no tolerance, so that an eased value lands on its end.
        EXPECT_EQ(ApplyEase(ease, 1), 1.0f);
        EXPECT_EQ(ApplyEase(ease, -3), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 7), 1.0f);
        // NaN fails every ordered comparison, so a plain clamp could let it through. It must count
        // as no progress.
        EXPECT_EQ(ApplyEase(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, KnownValuesAlongTheWay) {
    struct Case {
        Ease ease;
        float progress, expected;
    };
    // InOutQuad at 0.25 is 2 x 0.25² = 0.125, and SmoothStep at 0.25 is 0.0625 x (3 - 0.5) =
    // 0.15625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::SmoothStep, 0.5f, 0.5f},
        {Ease::SmoothStep, 0.25f, 0.15625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ApplyEase(c.ease, c.progress), c.expected, 1e-6f);
    }
}

TEST(Ease, OutBackOvershootsThenSettles) {
    float peak = 0;
    // Samples the inside of the range only, as both ends are fixed.
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, ApplyEase(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
}

}  // namespace
}  // namespace engine
