#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game::base64 {

// Refused Base64 text; the message says what is wrong and where.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Standard alphabet, '=' padding, no line breaks.
std::string Encode(std::span<const std::uint8_t> bytes);

// Strict: the length is a multiple of 4, every character is of the alphabet,
// '=' appears only as one or two final characters, and the unused bits of the
// last group are zero. Anything else throws FormatError; nothing is skipped.
std::vector<std::uint8_t> Decode(std::string_view text);

}  // namespace game::base64
