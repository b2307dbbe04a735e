// Damaged save files: each loads as the defaults with the warning line, and the
// file stays as it was until the next save replaces it with a good one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/base64.h"
#include "data/local_storage.h"
#include "data/player_data_vo.h"
#include "data/simple_aes.h"
#include "engine/log/log.h"
#include "shell/app_configuration_script.h"
#include "temp_data_folder.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

PlayerDataVO ReachedScreen4() {
    PlayerDataVO data;
    data.general = {false, true, 0.5f, 83.27f, 4, 0.75f};
    return data;
}

// Decodes the good save, changes its bytes and encodes them again.
std::function<std::string(const std::string&)> EditBytes(std::function<void(Bytes&)> edit) {
    return [edit](const std::string& good) {
        Bytes bytes = base64::Decode(good);
        edit(bytes);
        return base64::Encode(bytes);
    };
}

std::function<std::string(const std::string&)> VectorLength(std::uint32_t length) {
    return EditBytes([length](Bytes& bytes) {
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    });
}

std::function<std::string(const std::string&)> TruncatedTo(std::size_t size) {
    return [size](const std::string& good) { return good.substr(0, size); };
}

std::function<std::string(const std::string&)> Fixed(std::string text) {
    return [text](const std::string&) { return text; };
}

// In CBC a bit flipped in one block flips the same bit of the next block's
// plain text, so the padding byte at the end can be set to 0, which is never valid.
void ZeroThePaddingByte(Bytes& bytes) {
    const std::size_t documentSize = ReachedScreen4().ToXmlText().size();
    const auto padding = static_cast<std::uint8_t>(16 - documentSize % 16);
    bytes[bytes.size() - 17] ^= padding;
}

struct DamagedFile {
    const char* name;
    std::function<std::string(const std::string&)> make;
};

// Built on use: the table enciphers with the configuration's pass phrase.
std::vector<DamagedFile> DamagedFiles() {
    return {
        {"empty but for the line feed", Fixed("")},
        {"only line breaks", Fixed("\r\n\r")},
        {"all NUL bytes", Fixed(std::string(304, '\0'))},
        {"all spaces", Fixed(std::string(304, ' '))},
        {"truncated to 3", TruncatedTo(3)},
        {"truncated to 8", TruncatedTo(8)},
        {"truncated to 27", TruncatedTo(27)},
        {"truncated to 28", TruncatedTo(28)},
        {"truncated to 48", TruncatedTo(48)},
        {"truncated to 100", TruncatedTo(100)},
        {"truncated by 4", [](const std::string& good) { return good.substr(0, good.size() - 4); }},
        {"a bit flipped in the vector", EditBytes([](Bytes& bytes) { bytes[4 + 1] ^= 0x01; })},
        {"a bit flipped in the middle", EditBytes([](Bytes& bytes) { bytes[100] ^= 0x10; })},
        {"a bit flipped at the end", EditBytes([](Bytes& bytes) { bytes.back() ^= 0x80; })},
        {"bad Base64", [](std::string good) { return good.replace(40, 1, 1, '*'); }},
        {"vector length 0", VectorLength(0)},
        {"vector length 15", VectorLength(15)},
        {"vector length 17", VectorLength(17)},
        {"vector length 0xFFFFFFFF", VectorLength(0xFFFFFFFF)},
        {"cipher text not a multiple of 16",
         EditBytes([](Bytes& bytes) { bytes.resize(bytes.size() - 5); })},
        {"bad padding", EditBytes(ZeroThePaddingByte)},
        {"a foreign pass phrase",
         Fixed(SimpleAES::EncryptStringAES(ReachedScreen4().ToXmlText(), "Other123"))},
        {"malformed XML", Fixed(SimpleAES::EncryptStringAES(
                              "<root><general>", AppConfigurationScript::SCREEN_SIZE_MAX))},
        {"a 10 MB file", Fixed(std::string(10 << 20, 'A'))},
    };
}

TEST(SaveFileDamage, EachDamagedFileLoadsAsDefaultsAndIsKeptAside) {
    testing::TempDataFolder folder;
    const std::string good = ReachedScreen4().ConvertToXMLStr();
    for (const DamagedFile& damaged : DamagedFiles()) {
        const std::string content = damaged.make(good) + "\n";
        folder.WriteSaveFile(content);
        PlayerDataVO data;
        engine::LogCapture capture;
        EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::Damaged) << damaged.name;
        EXPECT_EQ(data.general, PlayerDataVO::General{}) << damaged.name;
        const auto warnings = capture.texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << damaged.name;
        EXPECT_TRUE(warnings[0].starts_with("Error loading data, using default data ("))
            << warnings[0];
        EXPECT_TRUE(warnings[0].ends_with("; the file is kept as cachebash1.damaged)"))
            << warnings[0];
        EXPECT_EQ(folder.ReadSaveFile(), content) << damaged.name;

        // The first save keeps the damaged file, replacing the one kept before.
        data.SaveToStorage();
        EXPECT_EQ(folder.ReadFile(LocalStorage::GetDamagedFile()), content) << damaged.name;
        EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded) << damaged.name;
        data.SaveToStorage();  // a good file is replaced, not kept
        EXPECT_EQ(folder.ReadFile(LocalStorage::GetDamagedFile()), content) << damaged.name;
        EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty()) << damaged.name;
    }
}

// A save that cannot be read at all is kept the same way.
TEST(SaveFileDamage, AnUnreadableSaveIsKeptAsDamaged) {
    testing::TempDataFolder folder;
    std::filesystem::create_directory(folder.SaveFile());
    std::ofstream(folder.SaveFile() / "inside") << "kept";
    PlayerDataVO data;
    engine::LogCapture capture;
    EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::Damaged);
    ASSERT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
    ReachedScreen4().SaveToStorage();
    EXPECT_EQ(folder.ReadFile(LocalStorage::GetDamagedFile() / "inside"), "kept");
    EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(data.general, ReachedScreen4().general);
}

// When the damaged file cannot be moved aside, it is not replaced either.
TEST(SaveFileDamage, ADamagedFileThatCannotBeKeptIsNotReplaced) {
    testing::TempDataFolder folder;
    folder.WriteSaveFile("damaged\n");
    // A non-empty folder at the kept name: the rename over it fails.
    std::filesystem::create_directories(LocalStorage::GetDamagedFile() / "full");
    PlayerDataVO data;
    engine::LogCapture capture;
    EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::Damaged);
    data.SaveToStorage();
    EXPECT_EQ(folder.ReadSaveFile(), "damaged\n");
    ASSERT_EQ(capture.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error)[0].starts_with(
        "Save error: Cannot keep the damaged save as "))
        << capture.texts(engine::LogLevel::Error)[0];
}

TEST(SaveFileDamage, AFilePastTheSizeLimitIsRefusedUnread) {
    testing::TempDataFolder folder;
    const std::size_t limit = LocalStorage::kMaxFileBytes;
    const std::pair<std::size_t, std::string> cases[] = {
        // At the limit the file is read: all 'A' decodes to zeros, a vector length of 0.
        {limit, "Initialisation vector is 0 bytes long, not 16"},
        {limit + 1, "Cannot read the save file: it holds 1048577 bytes, too many for a save"},
    };
    for (const auto& [size, message] : cases) {
        folder.WriteSaveFile(std::string(size, 'A'));
        PlayerDataVO data;
        engine::LogCapture capture;
        data.LoadFromStorage();
        EXPECT_TRUE(capture.Contains("Error loading data, using default data (" + message +
                                     "; the file is kept as cachebash1.damaged)"))
            << size;
    }
}

}  // namespace
}  // namespace game
