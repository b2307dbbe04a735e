/*
 * Checks the encryption of the save text against values computed with other tools, then the errors
 * for damaged input, then SimpleAES, which takes just a text and a pass phrase. Under the Base64
 * lie a 4-byte little-endian length, the initialisation vector of that length and the AES-CBC
 * cipher text. save_cipher is handed its salt and vector, so its output can be compared exactly;
 * SimpleAES output differs from call to call, so its tests go by round trips, sizes and messages.
 */
#include "data/save_cipher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/base64.h"
#include "data/simple_aes.h"
#include "shell/app_configuration_script.h"

namespace game {
namespace {

// Computed outside the code:
//   key = hashlib.pbkdf2_hmac('sha1', b'Tq4xW9pz', b'Vx7Lm2Qa9Rk4Pe', 1000, 32)
//       = f3a62f20a034aeca5b980626f188f8712a4e8bec1651fec1c522152a08a90a82
//   printf '%s' "$DOC" | openssl enc -aes-256-cbc -nosalt -K $key
//       -iv 3a91c4e07f2b5d8816e4a0c35b7d9f12
// then Base64 of 10 00 00 00, the vector and the cipher text.
constexpr std::string_view kPassPhrase = "Tq4xW9pz";
constexpr std::string_view kSaltText = "Vx7Lm2Qa9Rk4Pe";
constexpr save_cipher::InitVector kVector = {0x3a, 0x91, 0xc4, 0xe0, 0x7f, 0x2b, 0x5d, 0x88,
                                             0x16, 0xe4, 0xa0, 0xc3, 0x5b, 0x7d, 0x9f, 0x12};
constexpr std::string_view kDocument =
    "<root><general><dbVersion>1</dbVersion><isFirstTime>False</isFirstTime>"
    "<musicVolume>1</musicVolume><totalGameTimePlayed>83.27</totalGameTimePlayed>"
    "<lastScreenPlayed>4</lastScreenPlayed><soundsVolume>1</soundsVolume></general></root>";
// The size follows from the layout: the 232 bytes of the document are padded to 240, 4 + 16 bytes
// go in front, and these 260 bytes make 348 Base64 characters.
constexpr std::string_view kCipherText =
    "EAAAADqRxOB/K12IFuSgw1t9nxIPVscglueFbJrntN9QkuGIfa3LTf7W1e7li+ypAtnAnJ3PU6wWM/pg6ENBQ7lG6/"
    "5qlXcTcWrq5+n3Uqy/nQKNQmlOIqrd1hK9DVUjV+viSaOIin2Nxt2OjLgnf1Sks6yZ3NkcvGfflXu7CYdVsllQvWWj"
    "yNfN9tvPYzGhfq0LclLSxl1cG4M70yV9Wtm6QNQXj42hIhGIpndNMrCNhsvEIvsqxmcO3JgGt1fXYSPYvThlV5Q/"
    "J14uuyf63Hda8r64Tp4LkdWqkCK/6B9K9IDIM5I5MUaYb/hVU6hkZW3C6s4jo2hjNllezHnBr8HLd20=";

// The span refers to the characters of text and owns nothing, so they have to outlive it; the
// string literals used here last for the whole run.
std::span<const std::uint8_t> Salt(std::string_view text = kSaltText) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Encode(const std::vector<std::uint8_t>& bytes) {
    return base64::Encode(bytes);
}

std::string DecryptTest(std::string_view cipherText) {
    return save_cipher::Decrypt(cipherText, kPassPhrase, Salt());
}

std::string ErrorOf(std::string_view cipherText) {
    try {
        DecryptTest(cipherText);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST(SaveCipher, MatchesTheVectorComputedWithOpenSslBothWays) {
    EXPECT_EQ(save_cipher::Encrypt(kDocument, kPassPhrase, Salt(), kVector), kCipherText);
    EXPECT_EQ(DecryptTest(kCipherText), kDocument);
}

TEST(SaveCipher, AnotherPassPhraseOrSaltFailsToDecipher) {
    // Each call changes only the last character of one input. With fixed input the deciphered
    // garbage is the same in each run, so the result cannot vary.
    EXPECT_ANY_THROW(save_cipher::Decrypt(kCipherText, "Tq4xW9py", Salt()));
    EXPECT_ANY_THROW(save_cipher::Decrypt(kCipherText, kPassPhrase, Salt("Vx7Lm2Qa9Rk4Pf")));
}

TEST(SaveCipher, DropsAByteOrderMarkInFrontOfTheText) {
    const std::string marked = "\xEF\xBB\xBF" + std::string(kDocument);
    EXPECT_EQ(DecryptTest(save_cipher::Encrypt(marked, kPassPhrase, Salt(), kVector)), kDocument);
}

TEST(SaveCipher, RefusesADamagedLayoutWithClearErrors) {
    // Announces 16 bytes, but only ten follow.
    const std::vector<std::uint8_t> sixteenThenTen = {16, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Four bytes of 0xFF, read as a signed little-endian number, give -1.
    std::vector<std::uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
    negative.resize(36);
    std::vector<std::uint8_t> shortVector = {15, 0, 0, 0};
    // The announced 15 bytes and a whole block of cipher text are present, so the vector's length
    // is the one thing wrong.
    shortVector.resize(4 + 15 + 16);
    std::vector<std::uint8_t> partialBlock = {16, 0, 0, 0};
    partialBlock.resize(4 + 16 + 20);
    // The first text decodes to two bytes, too few for the length prefix. In the last case
    // character 42, the asterisk, replaces the final sign at offset 347 of 348 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"AAE=", "Stream did not contain properly formatted byte array"},
        {Encode(sixteenThenTen), "Did not read byte array properly"},
        {Encode(negative), "Byte array length -1 is negative"},
        {Encode(shortVector), "Initialisation vector is 15 bytes long, not 16"},
        {Encode(partialBlock), "Cipher text of 20 bytes is not a whole number of 16-byte blocks"},
        {std::string(kCipherText.substr(0, kCipherText.size() - 1)) + "*",
         "Invalid Base64 text: character 42 at offset 347"},
    };
    for (const auto& [cipherText, message] : cases)
        EXPECT_EQ(ErrorOf(cipherText), message);
}

TEST(SaveCipher, ReadByteArrayTakesTheLengthPrefixedBytesAndAdvances) {
    // The first call takes the length 2 and the bytes 7 and 8, leaving offset 6. The second reads
    // length 0, returns no bytes and leaves 10. The lone 9 is too short for another length, so the
    // third throws.
    const std::vector<std::uint8_t> stream = {2, 0, 0, 0, 7, 8, 0, 0, 0, 0, 9};
    std::size_t offset = 0;
    EXPECT_EQ(save_cipher::ReadByteArray(stream, offset), (std::vector<std::uint8_t>{7, 8}));
    EXPECT_EQ(save_cipher::ReadByteArray(stream, offset), std::vector<std::uint8_t>{});
    EXPECT_EQ(offset, 10u);
    EXPECT_THROW(save_cipher::ReadByteArray(stream, offset), std::runtime_error);
}

TEST(SimpleAES, NamesTheEmptyArgument) {
    const std::string& secret = AppConfigurationScript::SCREEN_SIZE_MAX;
    auto messageOf = [](auto call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no argument error");
    };
    EXPECT_EQ(messageOf([] { SimpleAES::EncryptStringAES("", ""); }),
              "plainText must not be empty");
    EXPECT_EQ(messageOf([] { SimpleAES::EncryptStringAES("text", ""); }),
              "sharedSecret must not be empty");
    EXPECT_EQ(messageOf([] { SimpleAES::DecryptStringAES("", ""); }),
              "cipherText must not be empty");
    // AAAA is valid Base64 but holds just three bytes, so this message shows that the arguments
    // are checked before the content.
    EXPECT_EQ(messageOf([] { SimpleAES::DecryptStringAES("AAAA", ""); }),
              "sharedSecret must not be empty");
    EXPECT_EQ(messageOf([&] { SimpleAES::DecryptStringAES("", secret); }),
              "cipherText must not be empty");
}

TEST(SimpleAES, TwoEncryptionsDifferAndBothDecrypt) {
    const std::string& secret = AppConfigurationScript::SCREEN_SIZE_MAX;
    const std::string first = SimpleAES::EncryptStringAES(kDocument, secret);
    const std::string second = SimpleAES::EncryptStringAES(kDocument, secret);
    EXPECT_NE(first, second);
    // Each result carries its own vector in front, which is why both can be deciphered without
    // being told it.
    EXPECT_EQ(SimpleAES::DecryptStringAES(first, secret), kDocument);
    EXPECT_EQ(SimpleAES::DecryptStringAES(second, secret), kDocument);
}

TEST(SimpleAES, ADocumentOf200BytesTakes228BytesAnd304Characters) {
    const std::string document(200, 'x');
    // 200 bytes need 8 of padding to reach 208, a multiple of 16. With 4 + 16 bytes in front that
    // is 228, and 228 / 3 * 4 = 304.
    const std::string cipherText =
        SimpleAES::EncryptStringAES(document, AppConfigurationScript::SCREEN_SIZE_MAX);
    EXPECT_EQ(cipherText.size(), 304u);
    const std::vector<std::uint8_t> bytes = base64::Decode(cipherText);
    ASSERT_EQ(bytes.size(), 228u);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<std::uint8_t>{16, 0, 0, 0}));
}

TEST(AppConfigurationScript, ThePassPhraseIsEightAsciiCharacters) {
    const std::string& secret = AppConfigurationScript::SCREEN_SIZE_MAX;
    EXPECT_EQ(secret.size(), 8u);
    // Printable ASCII takes one byte a character in UTF-8, so the eight characters are also eight
    // bytes.
    for (char c : secret)
        EXPECT_TRUE(c >= ' ' && c <= '~');
}

}  // namespace
}  // namespace game
