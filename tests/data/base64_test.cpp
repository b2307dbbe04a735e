/*
 * Checks the Base64 encoder and its strict decoder against each other and against fixed pairs.
 * Valid text must convert both ways, and malformed text must throw FormatError instead of yielding
 * partial bytes.
 */
#include "data/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesTheKnownVectorsAndDecodesThemBack) {
    // The lengths run through all three padding cases: one byte over a group of three ends in two
    // signs, two bytes in one, a full group in none. The last pair reaches the final two letters
    // of the alphabet, + and /.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    // 256, 255 and 254 bytes leave 1, 0 and 2 over after division by three, so each kind of
    // padding occurs.
    for (std::size_t cut = 0; cut < 3; ++cut) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.end() - cut);
        const std::string text = base64::Encode(part);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(base64::Decode(text), part);
    }
}

TEST(Base64, RefusesAnythingButStrictText) {
    // In "Zh==" the h stands for 100001, whose low four bits belong to no byte and must be zero,
    // as in "Zg==". The last entry gives its length, since otherwise the text would end at the
    // null character.
    const std::string_view refused[] = {
        "Zg",        // no padding
        "Zg=",       // short padding
        "Zm9v\n",    // a line break is not skipped
        "Zm 9v",     // nor a blank
        " Zm9v",     //
        "Zm9v====",  // too much padding
        "Z===",      //
        "Zg==Zm9v",  // padding in the middle
        "Zm=v",      //
        "Zm9*",      // not of the alphabet
        "Zm9-",      // URL-safe alphabet
        "Zh==",      // non-zero bits under the padding
        "Zm9=",      //
        std::string_view("Zm\0v", 4),
    };
    for (std::string_view text : refused) {
        EXPECT_THROW(base64::Decode(text), base64::FormatError) << text;
    }
}

}  // namespace
}  // namespace game
