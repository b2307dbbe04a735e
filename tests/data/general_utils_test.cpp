/*
 * Checks the general helpers that need no scene: reading typed values from XML, formatting
 * durations, packing bool arrays into strings, changing colours and converting Unix timestamps.
 * Most tests compare fixed inputs with written-out results, with the weight on edge cases such as
 * absent elements, negative durations, grey colours and times before 1970.
 */
#include "data/general_utils_script.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>

namespace game {
namespace {

using Utils = GeneralUtilsScript;

// The element <v> of a small document, or an absent element for nullptr.
class Element {
  public:
    // For nullptr nothing is loaded, so node() gives pugixml's empty node, which is what a missing
    // element looks like to the setters. An empty string still creates <v>, and so counts as
    // present.
    explicit Element(const char* inner) {
        if (inner) mDocument.load_string((std::string("<v>") + inner + "</v>").c_str());
    }
    // The node is a handle into mDocument, so it may be used only while the Element lives. A
    // temporary lasts to the end of the full expression, long enough for a setter call.
    pugi::xml_node node() const { return mDocument.child("v"); }

  private:
    pugi::xml_document mDocument;
};

TEST(GeneralUtilsSetters, AbsentGivesTheDefaultAndUnparsableGivesZero) {
    struct Case {
        const char* inner;
        bool boolean;
        float decimal;
        std::int32_t integer;
    };
    // Columns are the text, then the expected bool, float and integer. 2147483648 is one above the
    // largest 32-bit signed integer, so the integer falls to 0 while the float can hold it.
    const Case cases[] = {
        {nullptr, true, 0.25f, 7},   // absent: the defaults below
        {"True", true, 0, 0},        //
        {" false ", false, 0, 0},    //
        {"yes", false, 0, 0},        //
        {"", false, 0, 0},           // present but empty
        {"0.5", false, 0.5f, 0},     //
        {"-12", false, -12, -12},    //
        {"1E-05", false, 1e-5f, 0},  //
        {"2147483648", false, 2147483648.0f, 0},
        {"<![CDATA[ 4 ]]>", false, 4, 4},  // CDATA is text too
        {"1<b>3</b>", false, 13, 13},      // so is the text of nested elements
    };
    for (const Case& c : cases) {
        const Element element(c.inner);
        bool boolean = false;
        // The start value -1 is expected in no row, so a setter that left its target alone would
        // be noticed.
        float decimal = -1;
        std::int32_t integer = -1;
        Utils::setBoolValue(element.node(), boolean, true);
        Utils::setFloatValue(element.node(), decimal, 0.25f);
        Utils::setIntlValue(element.node(), integer, 7);
        const std::string label = c.inner ? c.inner : "(absent)";
        EXPECT_EQ(boolean, c.boolean) << label;
        EXPECT_EQ(decimal, c.decimal) << label;
        EXPECT_EQ(integer, c.integer) << label;
    }
}

TEST(GeneralUtilsSetters, UnsignedAndLongUseTheirOwnRanges) {
    std::uint32_t u = 1;
    std::int64_t l = 1;
    Utils::setUintlValue(Element("4294967295").node(), u, 9);
    Utils::setLonglValue(Element("-9000000000").node(), l, 9);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(l, -9000000000);
    Utils::setUintlValue(Element("-3").node(), u, 9);
    Utils::setUintlValue(Element(nullptr).node(), u, 9);
    EXPECT_EQ(u, 9u);
    // The default has just set u to 9, so the 0 below shows that a negative number is written as 0
    // and neither wraps round nor keeps the old value.
    Utils::setUintlValue(Element("-3").node(), u, 9);
    EXPECT_EQ(u, 0u);
}

TEST(GeneralUtilsTime, FormatsDurations) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Without a days field the day is dropped,
    // but the short form counts it into the hours as 25. The very short form drops whole hours.
    EXPECT_EQ(Utils::SecondsToTimeFormat(90061), "00 : 01 : 01 : 01");
    EXPECT_EQ(Utils::SecondsToTimeFormatNoDays(90061), "01 : 01 : 01");
    EXPECT_EQ(Utils::SecondsToTimeFormatShort(90061), "025:01:01");
    EXPECT_EQ(Utils::SecondsToTimeFormatVeryShort(3725), "02:05");
    EXPECT_EQ(Utils::SecondsToTimeFormatShort(0), "000:00:00");
    EXPECT_EQ(Utils::SecondsToTimeFormatShort(3600 * 1234 + 59), "1234:00:59");
    // Each field carries its own sign, as division rounds towards zero: -3725 splits into -1, -2
    // and -5. The sign comes on top of the padded digits.
    EXPECT_EQ(Utils::SecondsToTimeFormatVeryShort(-5), "00:-05");
    EXPECT_EQ(Utils::SecondsToTimeFormatShort(-3725), "-001:-02:-05");
    EXPECT_EQ(Utils::SecondsToTimeFormat(-90061), "00 : -01 : -01 : -01");
}

TEST(GeneralUtilsBoolArrays, ConvertBothWays) {
    EXPECT_EQ(Utils::boolArrayIntoString({true, false, false, true}), "1001");
    EXPECT_EQ(Utils::boolArrayIntoString({}), "");
    // Only '1' reads as true. Another character such as x becomes false but keeps its place, so
    // the length stays that of the string.
    EXPECT_EQ(Utils::stringIntoBoolArray("10x1"), (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(Utils::stringIntoBoolArray("").empty());
}

void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_EQ(actual.a, expected.a);
}

TEST(GeneralUtilsColors, ChangeAlphaOrSaturation) {
    // The middle channel scales as (c - min) * max / (max - min), here 0.2 * 0.6 / 0.4 = 0.3.
    // Alpha comes out as 1 whatever it was before.
    const engine::Color color{0.2f, 0.4f, 0.6f, 0.5f};
    ExpectColor(Utils::GetColorTransparent(color), {0.2f, 0.4f, 0.6f, 0});
    ExpectColor(Utils::GetColorNotTransparent(color), {0.2f, 0.4f, 0.6f, 1});
    // Hue and value stay: the smallest channel drops to 0, the others scale.
    ExpectColor(Utils::MakeColorMoreSaturated(color), {0, 0.3f, 0.6f, 1});
    ExpectColor(Utils::MakeColorMoreSaturated({0.9f, 0.6f, 0.3f, 0}), {0.9f, 0.45f, 0, 1});
    ExpectColor(Utils::MakeColorMoreSaturated({0.5f, 0.3f, 0.4f, 1}), {0.5f, 0, 0.25f, 1});
    // Grey has no hue and is treated as hue 0, so it turns red at the same value. Black has value
    // 0 and stays black.
    ExpectColor(Utils::MakeColorMoreSaturated({0.5f, 0.5f, 0.5f, 1}), {0.5f, 0, 0, 1});
    ExpectColor(Utils::MakeColorMoreSaturated({0, 0, 0, 1}), {0, 0, 0, 1});
}

TEST(GeneralUtilsTimestamps, ConvertToAndFromUnixSeconds) {
    using namespace std::chrono;
    const auto moment = sys_days{2021y / March / 14} + 15h + 9min + 26s + 535ms;
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(1615734566.535), moment);
    // The fraction is dropped on the way to seconds, so .535 is lost.
    EXPECT_EQ(Utils::ConvertToUnixTimestamp(moment), 1615734566.0);
    EXPECT_EQ(Utils::ConvertFromUnixTimestamp(0).time_since_epoch().count(), 0);
    // Rounding goes down and not towards zero: -1.5 becomes -2, where plain truncation would give
    // -1.
    EXPECT_EQ(Utils::ConvertToUnixTimestamp(Utils::ConvertFromUnixTimestamp(-1.5)), -2.0);
    EXPECT_THROW(Utils::ConvertFromUnixTimestamp(1e12), std::out_of_range);
    // NaN fails every comparison, so a simple test for too small or too large would let it
    // through.
    EXPECT_THROW(Utils::ConvertFromUnixTimestamp(NAN), std::out_of_range);
}

}  // namespace
}  // namespace game
