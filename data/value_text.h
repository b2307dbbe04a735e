#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text forms of numbers the game writes and reads: the saved values, replay
// files and command-line numbers. The parsers accept every form the formatters
// write and ignore surrounding blanks. Nothing here depends on the locale: this
// file is the one place that turns numbers into text and back.
namespace game::value_text {

// "True" or "False".
std::string FormatBool(bool value);

// General form with 7 significant digits: "1", "0.5", "83.27", exponent form
// below 0.0001 and from 10 000 000 on ("1E-05", "1.5E+07"). Non-finite values
// are "NaN", "Infinity" and "-Infinity".
std::string FormatDecimal(float value);

// General form with up to `significantDigits` digits and a lower-case exponent
// ("0.25", "1e-07"); for replay files. Non-finite values as FormatDecimal.
std::string FormatNumber(double value, int significantDigits);

// Fixed form with exactly `decimals` digits after the point ("2.500000").
std::string FormatFixed(double value, int decimals);

// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// A decimal number with optional sign and exponent; empty when the text is not
// one or lies outside the float range.
std::optional<float> ParseDecimal(std::string_view text);

// As ParseDecimal, in double precision. Only decimal forms: no hexadecimal.
std::optional<double> ParseNumber(std::string_view text);

// A decimal integer with optional sign; empty when the text is not one or the
// value does not fit T. Defined for int32, uint32 and int64.
template <typename T>
std::optional<T> ParseInteger(std::string_view text);

}  // namespace game::value_text
