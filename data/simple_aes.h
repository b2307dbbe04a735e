#pragma once

#include <string>
#include <string_view>

namespace game {

// Enciphers the save document under the build's salt with a fresh random IV.
// Failures are exceptions: std::invalid_argument for empty arguments, the
// decoder's or cipher's own error otherwise.
class SimpleAES {
  public:
    static std::string EncryptStringAES(std::string_view plainText, std::string_view sharedSecret);
    static std::string DecryptStringAES(std::string_view cipherText, std::string_view sharedSecret);
};

}  // namespace game
