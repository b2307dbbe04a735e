#pragma once

#include <pugixml.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class SceneObject;
}

namespace game {

// A toolbox of static helpers: the XML value setters of the player data,
// duration texts, bool-array texts, activation of a subtree, colours and Unix
// timestamps.
class GeneralUtilsScript {
  public:
    // The XML setters: an absent element gives the default; a present one is
    // parsed from its text (every text node inside it), and text that does not
    // parse gives false or 0. They write no log lines.
    static void setBoolValue(pugi::xml_node element, bool& output, bool defaultValue);
    static void setFloatValue(pugi::xml_node element, float& output, float defaultValue);
    static void setIntlValue(pugi::xml_node element, std::int32_t& output,
                             std::int32_t defaultValue);
    static void setUintlValue(pugi::xml_node element, std::uint32_t& output,
                              std::uint32_t defaultValue);
    static void setLonglValue(pugi::xml_node element, std::int64_t& output,
                              std::int64_t defaultValue);
    // The text the setters parse: every text node inside the element.
    static std::string ElementText(pugi::xml_node element);

    // Durations of t whole seconds. Each field has at least two digits ("D2"),
    // the hours of the short form three; a negative t gives "-" fields.
    // "00 : hh : mm : ss", hours within the day.
    static std::string SecondsToTimeFormat(int t);
    // "hhh:mm:ss", all the hours.
    static std::string SecondsToTimeFormatShort(int t);
    // "mm:ss", minutes within the hour.
    static std::string SecondsToTimeFormatVeryShort(int t);
    // "hh : mm : ss", hours within the day.
    static std::string SecondsToTimeFormatNoDays(int t);

    // One character per element: "1" for true, "0" for false.
    static std::string boolArrayIntoString(const std::vector<bool>& values);
    // Element i is true exactly when character i is '1'.
    static std::vector<bool> stringIntoBoolArray(std::string_view text);

    // Sets the active flag of g and of every object below it, depth first in
    // child order.
    static void ActivateChildren(engine::SceneObject& g, bool a);

    // Sets the text of the text label on the active scene object named `name`;
    // without one, the warning "Did not manage to set " + newText + " to " + name.
    static void ReplaceLocalizedText(std::string_view name, std::string_view newText);

    static engine::Color GetColorTransparent(engine::Color color);
    static engine::Color GetColorNotTransparent(engine::Color color);
    // Full saturation at the same hue and value; opaque.
    static engine::Color MakeColorMoreSaturated(engine::Color color);

    using UtcDateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    // 1970-01-01 00:00:00 UTC plus `seconds`, to the nearest millisecond.
    // Throws std::out_of_range outside the years 1 to 9999.
    static UtcDateTime ConvertFromUnixTimestamp(double seconds);
    // Whole seconds since 1970-01-01 00:00:00 UTC, rounded down.
    static double ConvertToUnixTimestamp(UtcDateTime dateTime);
};

}  // namespace game
