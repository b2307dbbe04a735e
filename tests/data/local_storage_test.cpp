#include "data/local_storage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "data/atomic_file.h"
#include "data/player_data_vo.h"
#include "engine/app_services/application.h"
#include "engine/log/log.h"
#include "temp_data_folder.h"

namespace game {
namespace {

using testing::TempDataFolder;

TEST(LocalStorage, TheSaveFileLivesInTheDataFolder) {
    TempDataFolder folder;
    EXPECT_EQ(LocalStorage::GetDocumentsFile(), folder.path() / "cachebash1");
}

TEST(LocalStorage, SavesOneLineAndReadsItBack) {
    TempDataFolder folder;
    engine::LogCapture capture;
    LocalStorage::SavePlayerData("QUJD");
    EXPECT_EQ(folder.ReadSaveFile(), "QUJD\n");
    EXPECT_EQ(LocalStorage::LoadPlayerData(), "QUJD");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Loading player data from file"});
    EXPECT_FALSE(std::filesystem::exists(TempPathFor(folder.SaveFile())));
}

TEST(LocalStorage, AMissingFileReadsAsEmpty) {
    TempDataFolder folder;
    engine::LogCapture capture;
    EXPECT_EQ(LocalStorage::LoadPlayerData(), "");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Data file does not exists"});
}

TEST(LocalStorage, JoinsTheLinesAndDropsAByteOrderMark) {
    TempDataFolder folder;
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"\n", ""},
        {"QUJD\n", "QUJD"},
        {"QUJD", "QUJD"},
        {"QU\nJD\n", "QUJD"},
        {"QU\r\nJD\r\n", "QUJD"},
        {"QU\rJD", "QUJD"},
        {"\xEF\xBB\xBFQUJD\n", "QUJD"},
    };
    for (const auto& [content, text] : cases) {
        folder.WriteSaveFile(content);
        engine::LogCapture capture;
        EXPECT_EQ(LocalStorage::LoadPlayerData(), text) << content;
    }
}

TEST(LocalStorage, ASaveSplitOverLinesStillLoads) {
    TempDataFolder folder;
    PlayerDataVO written;
    written.general.lastScreenPlayed = 7;
    const std::string cipherText = written.ConvertToXMLStr();
    folder.WriteSaveFile("\xEF\xBB\xBF" + cipherText.substr(0, 50) + "\r\n" +
                         cipherText.substr(50, 101) + "\n" + cipherText.substr(151) + "\n");
    PlayerDataVO read;
    engine::LogCapture capture;
    EXPECT_EQ(read.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(read.general.lastScreenPlayed, 7);
}

TEST(LocalStorage, NoFileOrAnEmptyOneIsNoSavedData) {
    TempDataFolder folder;
    PlayerDataVO data;
    engine::LogCapture capture;
    EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::NoSavedData);
    folder.WriteSaveFile("");
    EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::NoSavedData);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Warning).empty());
    EXPECT_EQ(data.general, PlayerDataVO::General{});
}

TEST(LocalStorage, AFailureBeforeTheRenameKeepsTheOldFile) {
    TempDataFolder folder;
    folder.WriteSaveFile("old\n");
    EXPECT_THROW(WriteFileAtomically(folder.SaveFile(), "new\n",
                                     [] {
                                         throw std::system_error(
                                             std::make_error_code(std::errc::no_space_on_device),
                                             "Cannot write");
                                     }),
                 std::system_error);
    EXPECT_EQ(folder.ReadSaveFile(), "old\n");
    EXPECT_FALSE(std::filesystem::exists(TempPathFor(folder.SaveFile())));
}

TEST(LocalStorage, SaveErrorsAreLoggedAndSwallowed) {
    TempDataFolder folder;
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directory(folder.SaveFile());
    {
        engine::LogCapture capture;
        LocalStorage::SavePlayerData("QUJD");
        ASSERT_EQ(capture.texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(capture.texts(engine::LogLevel::Error)[0],
                  "Save error: Cannot replace " + folder.SaveFile().string() + ": Is a directory");
        EXPECT_TRUE(std::filesystem::is_directory(folder.SaveFile()));
        EXPECT_FALSE(std::filesystem::exists(TempPathFor(folder.SaveFile())));
    }
    // A data folder that cannot exist: the temporary file cannot be made.
    folder.WriteSaveFile("");
    std::filesystem::remove(folder.SaveFile());
    std::ofstream(folder.path() / "plain-file") << "x";
    engine::Application::SetDataFolder(folder.path() / "plain-file" / "vevo");
    engine::LogCapture capture;
    LocalStorage::SavePlayerData("QUJD");
    ASSERT_EQ(capture.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(
        capture.texts(engine::LogLevel::Error)[0].starts_with("Save error: Cannot create "));
}

// A crash after the temporary file is written, before the rename: the child
// process dies there, and the old save must still load.
TEST(LocalStorage, ASaveInterruptedAfterTheTemporaryFileLeavesTheOldSave) {
    TempDataFolder folder;
    PlayerDataVO old;
    old.general.lastScreenPlayed = 3;
    engine::LogCapture capture;
    old.SaveToStorage();

    PlayerDataVO next;
    next.general.lastScreenPlayed = 9;
    const std::string nextText = next.ConvertToXMLStr() + "\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteFileAtomically(folder.SaveFile(), nextText, [] { _exit(0); });
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(TempPathFor(folder.SaveFile())));

    PlayerDataVO read;
    EXPECT_EQ(read.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(read.general.lastScreenPlayed, 3);

    // The next save goes through the same temporary file and succeeds.
    next.SaveToStorage();
    EXPECT_EQ(read.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(read.general.lastScreenPlayed, 9);
    EXPECT_FALSE(std::filesystem::exists(TempPathFor(folder.SaveFile())));
    EXPECT_TRUE(capture.texts(engine::LogLevel::Warning).empty());
}

TEST(LocalStorage, DeleteRemovesTheFile) {
    TempDataFolder folder;
    folder.WriteSaveFile("QUJD\n");
    LocalStorage::DeletePlayerData();
    EXPECT_FALSE(std::filesystem::exists(folder.SaveFile()));
}

}  // namespace
}  // namespace game
