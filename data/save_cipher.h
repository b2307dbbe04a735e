#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The save-file cipher with its secrets passed in: PBKDF2-HMAC-SHA1 (1000
// iterations) turns pass phrase and salt into an AES-256 key; the text is
// enciphered in CBC mode with PKCS#7 padding. The result is Base64 of
//   int32 little-endian 16 | 16-byte IV | cipher text.
// SimpleAES binds these to the build's salt and a fresh random IV; tests and
// tools use them directly with their own secrets.
namespace game::save_cipher {

constexpr int kKeyDerivationIterations = 1000;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;
using InitVector = std::array<std::uint8_t, kBlockSize>;

// A fresh vector from OpenSSL's strong random source.
InitVector RandomInitVector();

// Throws std::invalid_argument naming "plainText" or "sharedSecret" when empty.
std::string Encrypt(std::string_view plainText, std::string_view sharedSecret,
                    std::span<const std::uint8_t> salt, const InitVector& iv);

// Throws std::invalid_argument naming "cipherText" or "sharedSecret" when empty,
// base64::FormatError for bad Base64, std::runtime_error for a bad layout, a
// wrong key or damaged data. A leading UTF-8 byte-order mark is dropped.
std::string Decrypt(std::string_view cipherText, std::string_view sharedSecret,
                    std::span<const std::uint8_t> salt);

// The length-prefixed byte array at `offset`; advances `offset` past it.
std::vector<std::uint8_t> ReadByteArray(std::span<const std::uint8_t> stream, std::size_t& offset);

}  // namespace game::save_cipher
