/*
 * Converts bytes to Base64 text and back, refusing malformed text instead of repairing it. Both
 * directions rest on one alphabet string: Encode indexes it, and Decode uses a reverse table
 * computed from it at compile time. Empty input gives empty output either way.
 */
#include "data/base64.h"

#include <array>

namespace game::base64 {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = MakeDecodeTable();

[[noreturn]] void Refuse(const std::string& why) {
    throw FormatError("Invalid Base64 text: " + why);
}

// Stops at two, so in "A===" one '=' stays among the data characters and SextetAt refuses it.
std::size_t CountPadding(std::string_view text) {
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

std::uint32_t SextetAt(std::string_view text, std::size_t offset) {
    // Made unsigned so that bytes above 127 index the upper half of the table and not a negative
    // place.
    const unsigned char c = static_cast<unsigned char>(text[offset]);
    const std::int8_t value = kDecodeTable[c];
    if (value == kNotInAlphabet) {
        Refuse("character " + std::to_string(c) + " at offset " + std::to_string(offset));
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text += kAlphabet[(group >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==".
        std::uint32_t group = bytes[i] << 16;
        if (rest == 2) group |= bytes[i + 1] << 8;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        Refuse("length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    const std::size_t padding = CountPadding(text);
    const std::size_t dataChars = text.size() - padding;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t offset = 0; offset < dataChars; ++offset) {
        // For "TQ==", 19 and 16 join to 1232 in 12 bits; the top 8 give 77, "M", and the low 4
        // remain as zero.
        bits = (bits << 6) | SextetAt(text, offset);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
            // Keeps only the bits not yet written, at most 6, so the next shift cannot overflow.
            bits &= (1u << bitCount) - 1;
        }
    }
    // Bits left over by the padding must be zero, so every text has one decoding.
    if (bits != 0) Refuse("non-zero bits before the padding");
    return bytes;
}

}  // namespace game::base64
