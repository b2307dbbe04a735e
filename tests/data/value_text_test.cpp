/*
 * Pins down the text forms of decimals, booleans and integers by running tables of values through
 * the formatters and parsers. Single-precision values are written with seven digits and a capital
 * exponent, while replay numbers are doubles whose digit count the caller passes. Parsers return
 * an empty optional for text they reject, so a {} in a table marks input that must give no value.
 */
#include "data/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace game::value_text {
namespace {

// Plain notation holds from 0.0001 up to 9999999 here; 0.00001 and 1e7 already switch to an
// exponent of two digits. 123456789 is rounded to seven digits and becomes 1.234568E+08, and
// negative zero loses its sign.
TEST(ValueText, WritesDecimalsInGeneralFormWithSevenDigits) {
    const std::pair<float, std::string_view> cases[] = {
        {1.0f, "1"},
        {0.5f, "0.5"},
        {83.27f, "83.27"},
        {0.3f, "0.3"},
        {99999.99f, "99999.99"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {1.5e7f, "1.5E+07"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f / 3.0f, "0.3333333"},
        {123456789.0f, "1.234568E+08"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatDecimal(value), text) << text;
}

TEST(ValueText, ReadsBackEveryFormItWrites) {
    const float values[] = {1.0f,    0.5f,   83.27f,  99999.99f, 1e-5f, 1.5e7f,
                            -7.125f, 1e-40f, 3.0e38f, 0.0f,      1e30f, 0.0001f};
    for (float value : values) {
        const std::optional<float> read = ParseDecimal(FormatDecimal(value));
        ASSERT_TRUE(read) << FormatDecimal(value);
        EXPECT_EQ(*read, value) << FormatDecimal(value);
    }
    // NaN doesn't equal itself, hence isnan; value_or(0) makes a rejected parse fail the check.
    EXPECT_TRUE(std::isnan(ParseDecimal(FormatDecimal(NAN)).value_or(0)));
    EXPECT_EQ(ParseDecimal(FormatDecimal(-INFINITY)), -INFINITY);
    EXPECT_EQ(ParseBool(FormatBool(true)), true);
    EXPECT_EQ(ParseBool(FormatBool(false)), false);
}

// Blanks and line ends around the number are skipped, but a blank inside it rejects the text. 1e39
// is well formed yet above the float maximum of about 3.4e38, and gives no value rather than
// infinity.
TEST(ValueText, ParsesDecimalsStrictlyButAroundBlanks) {
    const std::pair<std::string_view, std::optional<float>> cases[] = {
        {" 0.75\n", 0.75f}, {"+2", 2.0f},     {"-0.5", -0.5f}, {".5", 0.5f},
        {"1e3", 1000.0f},   {"1E-05", 1e-5f}, {"0,5", {}},     {"1.5x", {}},
        {"", {}},           {"  ", {}},       {"0x10", {}},    {"+-1", {}},
        {"1 000", {}},      {"1e39", {}},     {"e5", {}},      {"--1", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseDecimal(text), expected) << text;
}

// Replay files and command-line numbers: decimal forms only, in double precision.
TEST(ValueText, WritesAndReadsReplayNumbers) {
    EXPECT_EQ(FormatFixed(2.5, 6), "2.500000");
    // 1e300 has 301 digits before the point; the point and one decimal bring the length to 303.
    EXPECT_EQ(FormatFixed(1e300, 1).size(), 303u);
    EXPECT_EQ(FormatNumber(1919.5, 9), "1919.5");
    EXPECT_EQ(FormatNumber(1.0 / 3.0, 9), "0.333333333");
    EXPECT_EQ(FormatNumber(1e-7, 9), "1e-07");
    EXPECT_EQ(FormatNumber(-0.0, 9), "0");
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"16", 16.0},  {"0.000001", 1e-6}, {"1e300", 1e300}, {"0x10", {}},
        {"1,5", {}},   {"1e400", {}},      {"0b1", {}},      {"", {}},
        {"1.5.2", {}}, {"+-0", {}},        {"٣", {}},        {"1e", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseNumber(text), expected) << text;
}

// The whole word has to match once the blanks are gone: "truee" is rejected although it starts
// with a valid word, and so are "1" and "yes".
TEST(ValueText, ParsesBooleansInAnyLetterCase) {
    const std::pair<std::string_view, std::optional<bool>> cases[] = {
        {"True", true}, {"true", true}, {" TRUE\t", true}, {"fAlSe", false},
        {"yes", {}},    {"1", {}},      {"", {}},          {"truee", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseBool(text), expected) << text;
}

TEST(ValueText, ParsesIntegersWithinTheirRange) {
    EXPECT_EQ(ParseInteger<std::int32_t>(" -1 "), -1);
    EXPECT_EQ(ParseInteger<std::int32_t>("+13"), 13);
    EXPECT_EQ(ParseInteger<std::int32_t>("007"), 7);
    EXPECT_EQ(ParseInteger<std::int32_t>("2147483647"), 2147483647);
    EXPECT_EQ(ParseInteger<std::int32_t>("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInteger<std::int32_t>("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::int32_t>("-2147483649"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::int32_t>("99999999999999999999999"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(ParseInteger<std::uint32_t>("-0"), 0u);
    // A negative value is refused for an unsigned type instead of wrapping to 4294967295, though
    // "-0" is accepted as 0.
    EXPECT_EQ(ParseInteger<std::uint32_t>("-1"), std::nullopt);
    // As a literal, the expected value would need 9223372036854775808 before the minus is applied,
    // which a signed 64-bit integer can't hold.
    EXPECT_EQ(ParseInteger<std::int64_t>("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ParseInteger<std::int64_t>("9223372036854775808"), std::nullopt);
    for (std::string_view bad : {"", "-", "+", "1.0", "4x", "1 2", "--1", "+-1", "0x1"}) {
        EXPECT_EQ(ParseInteger<std::int32_t>(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace game::value_text
