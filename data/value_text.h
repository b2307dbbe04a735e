#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text forms of the saved values. The parsers accept every form the
// formatters write, ignore surrounding blanks and never depend on the locale.
namespace game::value_text {

// "True" or "False".
std::string FormatBool(bool value);

// General form with 7 significant digits: "1", "0.5", "83.27", exponent form
// below 0.0001 and from 10 000 000 on ("1E-05", "1.5E+07"). Non-finite values
// are "NaN", "Infinity" and "-Infinity".
std::string FormatDecimal(float value);

// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// A decimal number with optional sign and exponent; empty when the text is not
// one or lies outside the float range.
std::optional<float> ParseDecimal(std::string_view text);

// A decimal integer with optional sign; empty when the text is not one or the
// value does not fit T. Defined for int32, uint32 and int64.
template <typename T>
std::optional<T> ParseInteger(std::string_view text);

}  // namespace game::value_text
