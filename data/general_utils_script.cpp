/*
 * Turns whole seconds into clock texts, bool lists into strings of 0 and 1 and back, and converts
 * colours and Unix timestamps. The duration formats share the field helpers and the padding, and
 * differ in separators and in the fields they show. Nothing here keeps state between calls.
 */
#include "data/general_utils_script.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

// At least `digits` digits, zero-padded, "-" in front of negative values.
std::string Padded(long long value, int digits) {
    // The wide parameter lets even the smallest int be negated without overflow. The sign goes on
    // after the padding, so -5 with two digits gives "-05".
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

// Integer division truncates, so every field of a negative t is negative.
int HoursWithinDay(int t) {
    // For t = 90061 this is 25 - 1 * 24 = 1 hour.
    return t / kSecondsPerHour - (t / kSecondsPerDay) * 24;
}
int MinutesWithinHour(int t) {
    return (t % kSecondsPerHour) / kSecondsPerMinute;
}
int SecondsWithinMinute(int t) {
    return t % kSecondsPerMinute;
}

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(engine::Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float delta = max - std::min({c.r, c.g, c.b});
    float hue = 0;  // grey has no hue; 0 stands in
    if (delta > 0) {
        // With red largest and blue above green the quotient is negative, so a full turn of 6 is
        // added and fmod folds the rest: (1, 0, 0.5) gives -0.5 + 6 = 5.5.
        if (max == c.r)
            hue = std::fmod((c.g - c.b) / delta + 6.0f, 6.0f);
        else if (max == c.g)
            hue = (c.b - c.r) / delta + 2.0f;
        else
            hue = (c.r - c.g) / delta + 4.0f;
    }
    // Hue is kept as a fraction of the circle. Black has max 0 and takes saturation 0 instead of a
    // division by zero.
    return {hue / 6.0f, max > 0 ? delta / max : 0.0f, max};
}

engine::Color FromHsv(Hsv hsv, float alpha) {
    const float sector = hsv.h * 6.0f;
    // The remainder folds a hue of exactly 1 back to sector 0. Example: hue 0.25 with s = v = 1
    // gives sector 1.5, so index 1, f = 0.5, q = 0.5 and the colour (0.5, 1, 0).
    const int index = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    const float p = hsv.v * (1 - hsv.s);
    const float q = hsv.v * (1 - hsv.s * f);
    const float t = hsv.v * (1 - hsv.s * (1 - f));
    const float v = hsv.v;
    switch (index) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

using std::chrono::milliseconds;
using std::chrono::sys_days;
constexpr GeneralUtilsScript::UtcDateTime kEarliest{sys_days{std::chrono::year{1} / 1 / 1}};
constexpr GeneralUtilsScript::UtcDateTime kLatest{sys_days{std::chrono::year{10000} / 1 / 1} -
                                                  milliseconds{1}};

}  // namespace

std::string GeneralUtilsScript::SecondsToTimeFormat(int t) {
    return "00 : " + Padded(HoursWithinDay(t), 2) + " : " + Padded(MinutesWithinHour(t), 2) +
           " : " + Padded(SecondsWithinMinute(t), 2);
}

std::string GeneralUtilsScript::SecondsToTimeFormatShort(int t) {
    // The hours are not reduced by whole days here: 90061 gives "025:01:01".
    return Padded(t / kSecondsPerHour, 3) + ":" + Padded(MinutesWithinHour(t), 2) + ":" +
           Padded(SecondsWithinMinute(t), 2);
}

std::string GeneralUtilsScript::SecondsToTimeFormatVeryShort(int t) {
    return Padded(MinutesWithinHour(t), 2) + ":" + Padded(SecondsWithinMinute(t), 2);
}

std::string GeneralUtilsScript::SecondsToTimeFormatNoDays(int t) {
    return Padded(HoursWithinDay(t), 2) + " : " + Padded(MinutesWithinHour(t), 2) + " : " +
           Padded(SecondsWithinMinute(t), 2);
}

std::string GeneralUtilsScript::boolArrayIntoString(const std::vector<bool>& values) {
    std::string text;
    text.reserve(values.size());
    for (bool value : values)
        text += value ? '1' : '0';
    return text;
}

std::vector<bool> GeneralUtilsScript::stringIntoBoolArray(std::string_view text) {
    std::vector<bool> values;
    values.reserve(text.size());
    for (char c : text)
        values.push_back(c == '1');
    return values;
}

engine::Color GeneralUtilsScript::GetColorTransparent(engine::Color color) {
    return color.WithAlpha(0);
}

engine::Color GeneralUtilsScript::GetColorNotTransparent(engine::Color color) {
    return color.WithAlpha(1);
}

engine::Color GeneralUtilsScript::MakeColorMoreSaturated(engine::Color color) {
    Hsv hsv = ToHsv(color);
    // A grey comes in with hue 0 and so turns red: (0.5, 0.5, 0.5) becomes (0.5, 0, 0). Black
    // stays black, as its value is 0.
    hsv.s = 1;
    return FromHsv(hsv, 1);
}

GeneralUtilsScript::UtcDateTime GeneralUtilsScript::ConvertFromUnixTimestamp(double seconds) {
    const double millis = std::round(seconds * 1000.0);
    const auto earliest = static_cast<double>(kEarliest.time_since_epoch().count());
    const auto latest = static_cast<double>(kLatest.time_since_epoch().count());
    // The test is a negated "in range" so that NaN, which fails both comparisons, is refused too.
    // It must come before the cast, since converting NaN or a double too large for the integer is
    // undefined.
    if (!(millis >= earliest && millis <= latest)) {
        throw std::out_of_range("Unix timestamp outside the years 1 to 9999");
    }
    return UtcDateTime{milliseconds{static_cast<long long>(millis)}};
}

double GeneralUtilsScript::ConvertToUnixTimestamp(UtcDateTime dateTime) {
    // Rounding down matters before 1970: -1 ms gives -1, where a truncating cast would give 0.
    return static_cast<double>(
        std::chrono::floor<std::chrono::seconds>(dateTime).time_since_epoch().count());
}

}  // namespace game
