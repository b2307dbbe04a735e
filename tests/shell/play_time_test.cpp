/*
 * Checks the arithmetic behind the stored play time: totals rounded to hundredths, and the seconds
 * part of an elapsed duration. Rounded values also go through the decimal text functions, since a
 * total has to survive being written and read again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "data/value_text.h"
#include "shell/play_time.h"

namespace game {
namespace {

struct RoundCase {
    float sum;
    const char* printed;
};

class PlayTimeRounding : public ::testing::TestWithParam<RoundCase> {};

// Ties go to the even hundredth, judged on the single-precision product.
TEST_P(PlayTimeRounding, StoresTheEvenHundredthAndPrintsIt) {
    // 0.125 times 100 is 12.5, which goes to the even 12, while 0.375 gives 37.5 and goes up to
    // 38. 12.345f gives 1234.5 in single precision and so ends as 12.34.
    const float stored = play_time::RoundToHundredths(GetParam().sum);
    EXPECT_EQ(value_text::FormatDecimal(stored), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayTimeRounding,
                         ::testing::Values(RoundCase{0.125f, "0.12"}, RoundCase{0.375f, "0.38"},
                                           RoundCase{12.345f, "12.34"}, RoundCase{0.0f, "0"},
                                           RoundCase{83.2681f, "83.27"},
                                           // 101.49999 exactly, but 101.5 as a float
                                           RoundCase{1.015f, "1.02"},
                                           RoundCase{99999.99f, "99999.99"},
                                           RoundCase{1.0f / 3.0f, "0.33"}));

// Near the top of the float range the product with 100 overflows; what is
// stored must still be a number the next load reads back.
TEST(PlayTime, HugeTotalsStayFiniteAndAreWrittenAsNumbers) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // The sum of two 3.4e38f is already infinite before the call, so infinity is covered both as a
    // result of adding and as a plain input.
    const float cases[] = {3.4e38f, kLargest, kLargest / 100.0f, 3.4e38f + 3.4e38f,
                           std::numeric_limits<float>::infinity()};
    for (float total : cases) {
        const float stored = play_time::RoundToHundredths(total);
        EXPECT_TRUE(std::isfinite(stored)) << total;
        // Sits just under the smallest input, the largest float divided by 100 (about 3.403e36),
        // so a huge total may not collapse to zero or a small number.
        EXPECT_GE(stored, 3.4e36f) << total;
        const std::optional<float> reread =
            value_text::ParseDecimal(value_text::FormatDecimal(stored));
        ASSERT_TRUE(reread.has_value()) << total;
        EXPECT_TRUE(std::isfinite(*reread)) << total;
    }
    // Not a number has no nearest hundredth, so it counts as no time at all.
    EXPECT_EQ(play_time::RoundToHundredths(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(PlayTime, LoadSecondsWrapAtSixty) {
    using namespace std::chrono;
    // Fractions are cut off, not rounded: 59,999 ms gives 59. Whole minutes and hours drop out, so
    // 3605 s leaves 5.
    const struct {
        steady_clock::duration elapsed;
        int seconds;
    } cases[] = {{milliseconds(400), 0},
                 {milliseconds(59'999), 59},
                 {seconds(60), 0},
                 {seconds(61), 1},
                 {hours(1) + seconds(5), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(play_time::SecondsComponent(c.elapsed), c.seconds);
}

}  // namespace
}  // namespace game
