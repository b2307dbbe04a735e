#include "data/value_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace game::value_text {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\v\f";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
    if (text.size() != lowerCaseWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCaseWord[i]) return false;
    }
    return true;
}

struct SignedDigits {
    bool negative = false;
    std::string_view digits;
};

// Splits off one optional sign; the rest must be plain digits.
std::optional<SignedDigits> SplitSign(std::string_view text) {
    SignedDigits result;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    result.digits = text;
    return result;
}

// ToChars and FromChars are the only floating-point conversions of the game: a
// standard library without floating-point to_chars/from_chars needs only these
// two replaced.
#if defined(__EMSCRIPTEN__) && !defined(VEVO_PRINTF_NUMBERS)
#define VEVO_PRINTF_NUMBERS 1
#endif
#if defined(VEVO_PRINTF_NUMBERS)
// The browser's standard library has integer to_chars/from_chars only. Its C
// library knows no locale but "C", so printf and strtod are exact stand-ins
// there: printf is what to_chars with a precision is defined by.
template <typename T>
std::string ToChars(T value, std::chars_format format, int precision) {
    char buffer[400];
    const char* pattern = format == std::chars_format::fixed ? "%.*f" : "%.*g";
    const int length =
        std::snprintf(buffer, sizeof buffer, pattern, precision, static_cast<double>(value));
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) return "NaN";
    return std::string(buffer, static_cast<std::size_t>(length));
}

template <typename T>
std::optional<T> ParseFloatingPoint(std::string_view text) {
    // strtod also takes leading blanks and hexadecimal, which from_chars does not.
    if (text.empty() || text.find_first_of(" \t\n\r\v\fxX") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // strtod's ERANGE also covers a subnormal result, which from_chars gives;
    // an overflow or an underflow to zero is out of range for both.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}
#else
template <typename T>
std::string ToChars(T value, std::chars_format format, int precision) {
    // Room for the longest fixed form of a double with a few decimals.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (error != std::errc()) return "NaN";  // only for precisions the game never asks
    return std::string(buffer, end);
}
#endif

std::string NonFiniteOrZero(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return "0";  // never "-0"
}

// A decimal number with one optional sign; from_chars takes a '-' but no '+'
// and, in general format, no hexadecimal.
template <typename T>
std::optional<T> FromChars(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
#if defined(VEVO_PRINTF_NUMBERS)
    return ParseFloatingPoint<T>(text);
#else
    T value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatDecimal(float value) {
    if (!std::isfinite(value) || value == 0.0f) return NonFiniteOrZero(value);
    // The general form drops trailing zeros and switches to exponent form
    // exactly at the bounds the save document uses; its exponent has a sign
    // and at least two digits.
    std::string text = ToChars(value, std::chars_format::general, 7);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string FormatNumber(double value, int significantDigits) {
    if (!std::isfinite(value) || value == 0.0) return NonFiniteOrZero(value);
    return ToChars(value, std::chars_format::general, significantDigits);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteOrZero(value);
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<float> ParseDecimal(std::string_view text) {
    return FromChars<float>(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    return FromChars<double>(text);
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    const std::optional<SignedDigits> parts = SplitSign(Trim(text));
    if (!parts) return std::nullopt;
    std::uint64_t magnitude = 0;
    const char* end = parts->digits.data() + parts->digits.size();
    if (std::from_chars(parts->digits.data(), end, magnitude).ec != std::errc()) {
        return std::nullopt;
    }
    if (parts->negative && magnitude != 0) {
        if constexpr (std::is_unsigned_v<T>) {
            return std::nullopt;
        } else {
            // |min| is max + 1; the value is built without overflowing.
            const auto maxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            if (magnitude - 1 > maxMagnitude) return std::nullopt;
            return static_cast<T>(-static_cast<T>(magnitude - 1) - 1);
        }
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(magnitude);
}

template std::optional<std::int32_t> ParseInteger<std::int32_t>(std::string_view);
template std::optional<std::uint32_t> ParseInteger<std::uint32_t>(std::string_view);
template std::optional<std::int64_t> ParseInteger<std::int64_t>(std::string_view);

}  // namespace game::value_text
