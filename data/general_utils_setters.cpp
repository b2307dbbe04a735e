#include "data/general_utils_script.h"
#include "data/value_text.h"

namespace game {
namespace {

// All text inside the element, nested text included. pugixml walks the tree
// without recursion, so deep nesting in an edited file is harmless.
std::string CollectText(pugi::xml_node element) {
    struct TextCollector : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                text += node.value();
            }
            return true;
        }
    } collector;
    element.traverse(collector);
    return collector.text;
}

template <typename T, typename Parser>
void SetValue(pugi::xml_node element, T& output, T defaultValue, Parser parse) {
    output = element ? parse(CollectText(element)).value_or(T{}) : defaultValue;
}

// The integer readers are passed through a lambda: the browser's compiler
// gets the signature of a function template's address wrong and traps.
template <typename T>
constexpr auto ParseAs = [](std::string_view text) { return value_text::ParseInteger<T>(text); };

}  // namespace

std::string GeneralUtilsScript::ElementText(pugi::xml_node element) {
    return CollectText(element);
}

void GeneralUtilsScript::setBoolValue(pugi::xml_node element, bool& output, bool defaultValue) {
    SetValue(element, output, defaultValue, value_text::ParseBool);
}

void GeneralUtilsScript::setFloatValue(pugi::xml_node element, float& output, float defaultValue) {
    SetValue(element, output, defaultValue, value_text::ParseDecimal);
}

void GeneralUtilsScript::setIntlValue(pugi::xml_node element, std::int32_t& output,
                                      std::int32_t defaultValue) {
    SetValue(element, output, defaultValue, ParseAs<std::int32_t>);
}

void GeneralUtilsScript::setUintlValue(pugi::xml_node element, std::uint32_t& output,
                                       std::uint32_t defaultValue) {
    SetValue(element, output, defaultValue, ParseAs<std::uint32_t>);
}

void GeneralUtilsScript::setLonglValue(pugi::xml_node element, std::int64_t& output,
                                       std::int64_t defaultValue) {
    SetValue(element, output, defaultValue, ParseAs<std::int64_t>);
}

}  // namespace game
