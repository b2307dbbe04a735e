/*
 * Turns a text into a self-describing Base64 string and back, using OpenSSL. Encrypt derives the
 * key, writes a length prefix and the vector in clear, lets AppendCipherText add the blocks to the
 * same buffer and encodes the whole. Decrypt walks that layout with one running offset:
 * ReadByteArray takes the vector, and what is left is the cipher text. No state outlives a call;
 * the key and the cipher context are scoped objects, so the exceptions that report failures also
 * release them.
 */
#include "data/save_cipher.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "data/base64.h"
#include "data/byte_order_mark.h"

namespace game::save_cipher {
namespace {

// Written in front of the vector as the four bytes 10 00 00 00 (hexadecimal), from which
// ReadByteArray learns where the vector ends.
constexpr std::int32_t kWrittenVectorLength = static_cast<std::int32_t>(kBlockSize);

// ERR_get_error takes the oldest entry of the thread's error queue; the rest is cleared so that a
// later failure does not report a leftover of this one. The preset reason stands when the queue is
// empty.
[[noreturn]] void FailWithOpenSslError(const std::string& what) {
    char reason[256] = "unknown reason";
    if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, reason, sizeof reason);
    ERR_clear_error();
    throw std::runtime_error(what + ": " + reason);
}

void RequireNotEmpty(std::string_view value, const char* name) {
    if (value.empty()) throw std::invalid_argument(std::string(name) + " must not be empty");
}

// The derived key; wiped when it goes out of scope, whichever way that is.
class KeyMaterial {
  public:
    KeyMaterial(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
        // Pass phrase, salt, iteration count and digest all shape the key, so changing one of them
        // leaves earlier texts unreadable.
        if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                              static_cast<int>(salt.size()), kKeyDerivationIterations, EVP_sha1(),
                              static_cast<int>(mBytes.size()), mBytes.data()) != 1) {
            FailWithOpenSslError("Key derivation failed");
        }
    }
    // A plain memset could be optimised away here, because the array is about to die.
    ~KeyMaterial() { OPENSSL_cleanse(mBytes.data(), mBytes.size()); }
    // A copy would leave a second set of key bytes in memory.
    KeyMaterial(const KeyMaterial&) = delete;
    KeyMaterial& operator=(const KeyMaterial&) = delete;

    const unsigned char* data() const { return mBytes.data(); }

  private:
    std::array<unsigned char, kKeySize> mBytes{};
};

// Freeing the context also wipes the key schedule it holds.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewCipherContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) FailWithOpenSslError("Cannot create a cipher context");
    return context;
}

// OpenSSL takes lengths as int. The margin of two blocks leaves room for padding within int too:
// the largest size let through is 2147483647 - 32 = 2147483615.
int CheckedLength(std::size_t size) {
    if (size > INT_MAX - 2 * kBlockSize) throw std::length_error("Text too long to encipher");
    return static_cast<int>(size);
}

void AppendInt32LittleEndian(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// The caller must have four readable bytes at the pointer. Reading starts with the highest,
// bytes[3], so 10 00 00 00 gives 16 on a machine of either byte order.
std::int32_t ReadInt32LittleEndian(const std::uint8_t* bytes) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    return static_cast<std::int32_t>(bits);
}

void AppendCipherText(std::vector<std::uint8_t>& out, const KeyMaterial& key, const InitVector& iv,
                      std::string_view plainText) {
    CipherContext context = NewCipherContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
        FailWithOpenSslError("Cannot set up the cipher");
    }
    const std::size_t start = out.size();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes of text get room for 36
    // and fill 32, while 16 bytes get 32 and fill them all.
    out.resize(start + plainText.size() + kBlockSize);
    int written = 0;
    int finalWritten = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plainText.data());
    // Update writes whole blocks only; Final puts the padded last block right behind them, hence
    // the offset by written.
    if (EVP_EncryptUpdate(context.get(), out.data() + start, &written, in,
                          CheckedLength(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + start + written, &finalWritten) != 1) {
        FailWithOpenSslError("Encipherment failed");
    }
    // Cuts off unused room, which would otherwise be encoded as part of the cipher text.
    out.resize(start + written + finalWritten);
}

// The vector must hold 16 bytes, because OpenSSL reads that many from the bare pointer; Decrypt
// calls RequireWholeBlocks first for this reason.
std::string DecipherText(const KeyMaterial& key, std::span<const std::uint8_t> iv,
                         std::span<const std::uint8_t> cipherText) {
    CipherContext context = NewCipherContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
        FailWithOpenSslError("Cannot set up the cipher");
    }
    std::string plain(cipherText.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(context.get(), out, &written, cipherText.data(),
                          CheckedLength(cipherText.size())) != 1) {
        FailWithOpenSslError("Decipherment failed");
    }
    // Update holds back the last block until Final can check and strip its padding. The queue is
    // cleared because this error gets its own message and must not turn up in a later one.
    if (EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        ERR_clear_error();
        throw std::runtime_error("Padding is invalid: wrong key or damaged cipher text");
    }
    plain.resize(static_cast<std::size_t>(written + finalWritten));
    return plain;
}

// The layout is checked before the costly key derivation.
void RequireWholeBlocks(std::size_t vectorSize, std::size_t cipherSize) {
    if (vectorSize != kBlockSize) {
        throw std::runtime_error("Initialisation vector is " + std::to_string(vectorSize) +
                                 " bytes long, not 16");
    }
    // Padding is added even to a text that fills its blocks, so a cipher text has at least one
    // block and zero bytes cannot be one.
    if (cipherSize == 0 || cipherSize % kBlockSize != 0) {
        throw std::runtime_error("Cipher text of " + std::to_string(cipherSize) +
                                 " bytes is not a whole number of 16-byte blocks");
    }
}

}  // namespace

InitVector RandomInitVector() {
    InitVector iv{};
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
        FailWithOpenSslError("No random bytes for the initialisation vector");
    }
    return iv;
}

std::string Encrypt(std::string_view plainText, std::string_view sharedSecret,
                    std::span<const std::uint8_t> salt, const InitVector& iv) {
    RequireNotEmpty(plainText, "plainText");
    RequireNotEmpty(sharedSecret, "sharedSecret");
    const KeyMaterial key(sharedSecret, salt);
    std::vector<std::uint8_t> bytes;
    // Prefix, vector, text and at most one block of padding: the appends below fit without
    // reallocating.
    bytes.reserve(4 + iv.size() + plainText.size() + kBlockSize);
    AppendInt32LittleEndian(bytes, kWrittenVectorLength);
    bytes.insert(bytes.end(), iv.begin(), iv.end());
    AppendCipherText(bytes, key, iv, plainText);
    return base64::Encode(bytes);
}

std::string Decrypt(std::string_view cipherText, std::string_view sharedSecret,
                    std::span<const std::uint8_t> salt) {
    RequireNotEmpty(cipherText, "cipherText");
    RequireNotEmpty(sharedSecret, "sharedSecret");
    const std::vector<std::uint8_t> bytes = base64::Decode(cipherText);
    std::size_t offset = 0;
    // Moves offset to the first byte of the cipher text, 4 + 16 = 20 for what Encrypt writes.
    const std::vector<std::uint8_t> iv = ReadByteArray(bytes, offset);
    const auto body = std::span(bytes).subspan(offset);
    RequireWholeBlocks(iv.size(), body.size());
    const KeyMaterial key(sharedSecret, salt);
    std::string plain = DecipherText(key, iv, body);
    DropByteOrderMark(plain);
    return plain;
}

std::vector<std::uint8_t> ReadByteArray(std::span<const std::uint8_t> stream, std::size_t& offset) {
    // The first test keeps the unsigned subtraction in the second from wrapping round.
    if (offset > stream.size() || stream.size() - offset < 4) {
        throw std::runtime_error("Stream did not contain properly formatted byte array");
    }
    const std::int32_t length = ReadInt32LittleEndian(stream.data() + offset);
    // The prefix is consumed before its value is judged, so after a later throw offset stands 4
    // bytes further on.
    offset += 4;
    if (length < 0) {
        throw std::runtime_error("Byte array length " + std::to_string(length) + " is negative");
    }
    const auto size = static_cast<std::size_t>(length);
    // Compares with what is left instead of adding size to offset, so a huge length cannot
    // overflow. A length of 0 passes and gives an empty array.
    if (stream.size() - offset < size) throw std::runtime_error("Did not read byte array properly");
    std::vector<std::uint8_t> array(stream.begin() + static_cast<std::ptrdiff_t>(offset),
                                    stream.begin() + static_cast<std::ptrdiff_t>(offset + size));
    offset += size;
    return array;
}

}  // namespace game::save_cipher
