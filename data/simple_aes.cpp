/*
 * Supplies the two arguments the save cipher leaves to its caller, the salt compiled in from a
 * build definition and a new vector for each encipherment, so that users bring only text and
 * secret.
 */
#include "data/simple_aes.h"

#include <cstdint>
#include <span>

#include "data/save_cipher.h"

#ifndef VEVO_SAVE_SALT
#error "VEVO_SAVE_SALT must be defined by the build"
#endif

static_assert(sizeof(VEVO_SAVE_SALT) - 1 == 14, "the save salt is 14 characters");

namespace game {
namespace {

// The ASCII bytes of the salt text, without the terminating zero.
std::span<const std::uint8_t> Salt() {
    // Static storage keeps the returned span valid after the call.
    static constexpr char kSaltText[] = VEVO_SAVE_SALT;
    return {reinterpret_cast<const std::uint8_t*>(kSaltText), sizeof kSaltText - 1};
}

}  // namespace

std::string SimpleAES::EncryptStringAES(std::string_view plainText, std::string_view sharedSecret) {
    return save_cipher::Encrypt(plainText, sharedSecret, Salt(), save_cipher::RandomInitVector());
}

std::string SimpleAES::DecryptStringAES(std::string_view cipherText,
                                        std::string_view sharedSecret) {
    return save_cipher::Decrypt(cipherText, sharedSecret, Salt());
}

}  // namespace game
