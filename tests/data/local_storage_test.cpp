/*
 * Checks how a save reaches the disk and comes back, at three levels: LocalStorage for the text,
 * PlayerDataVO for the values and the load outcome, and WriteFileAtomically for the steps of one
 * write. TempDataFolder comes first in each test, because LocalStorage takes its path from the
 * application's data folder and not from an argument. Failures are staged with real obstacles on
 * disk or with the hooks of AtomicWriteSteps. LogCapture has to exist before the call it watches,
 * and it is how a failed save shows, since SavePlayerData swallows its errors.
 */
#include "data/local_storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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
    // One capture spans the save and the load, so this list also shows that a successful save logs
    // nothing.
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Loading player data from file"});
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"cachebash1"});
}

TEST(LocalStorage, AMissingFileReadsAsEmpty) {
    TempDataFolder folder;
    engine::LogCapture capture;
    EXPECT_EQ(LocalStorage::LoadPlayerData(), "");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Data file does not exists"});
}

TEST(LocalStorage, JoinsTheLinesAndDropsAByteOrderMark) {
    TempDataFolder folder;
    // A lone carriage return ends a line just as a line feed or the pair does. The byte order mark
    // can stand directly before the text because Q is no hexadecimal digit; a letter from A to F
    // would be read as part of the last escape.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"QUJD\n", "QUJD"},       {"QUJD", "QUJD"},   {"QU\nJD\n", "QUJD"},
        {"QU\r\nJD\r\n", "QUJD"}, {"QU\rJD", "QUJD"}, {"\xEF\xBB\xBFQUJD\n", "QUJD"},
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
    // The cuts fall at 50 and 151 characters. Neither is a multiple of four (50 = 4 * 12 + 2, 151
    // = 4 * 37 + 3), so the lines have to be joined before the Base64 is decoded.
    folder.WriteSaveFile("\xEF\xBB\xBF" + cipherText.substr(0, 50) + "\r\n" +
                         cipherText.substr(50, 101) + "\n" + cipherText.substr(151) + "\n");
    PlayerDataVO read;
    engine::LogCapture capture;
    EXPECT_EQ(read.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(read.general.lastScreenPlayed, 7);
}

TEST(LocalStorage, NoFileIsNoSavedDataAndAnEmptyOneIsDamaged) {
    TempDataFolder folder;
    PlayerDataVO data;
    {
        engine::LogCapture capture;
        EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::NoSavedData);
        EXPECT_TRUE(capture.texts(engine::LogLevel::Warning).empty());
    }
    // Each of these leaves no text once line breaks and the mark are dropped. LoadPlayerData
    // returns an empty string for a missing file too, so an empty text alone cannot decide the
    // outcome.
    for (std::string_view content : {"", "\n", "\r\n\n", "\xEF\xBB\xBF\n"}) {
        folder.WriteSaveFile(content);
        engine::LogCapture capture;
        EXPECT_EQ(data.LoadFromStorage(), PlayerDataVO::LoadOutcome::Damaged);
        // The load only announces the kept name. The file is moved there by the next save, so the
        // loop can write over cachebash1 for its next case.
        EXPECT_EQ(capture.texts(engine::LogLevel::Warning),
                  std::vector<std::string>{
                      "Error loading data, using default data (Cannot read the save file: it is "
                      "empty; the file is kept as cachebash1.damaged)"});
        EXPECT_EQ(data.general, PlayerDataVO::General{});
    }
}

TEST(LocalStorage, AFailureBeforeTheRenameKeepsTheOldFile) {
    TempDataFolder folder;
    folder.WriteSaveFile("old\n");
    // The hook runs once the temporary file is written and plays a disk that fills up. The throw
    // leaves WriteFileAtomically before the rename, while cachebash1 is still untouched.
    const AtomicWriteSteps fullDisk{.beforeRename = [] {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                "Cannot write");
    }};
    EXPECT_THROW(WriteFileAtomically(folder.SaveFile(), "new\n", fullDisk), std::system_error);
    EXPECT_EQ(folder.ReadSaveFile(), "old\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"cachebash1"});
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
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"cachebash1"});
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

TEST(LocalStorage, AFailedFolderFlushAfterTheRenameSaysTheSaveIsInPlace) {
    TempDataFolder folder;
    // Replaces the flush of the folder, the step after the rename. By then the new file has its
    // final name, so the error means that the rename might not survive a power cut, not that the
    // save is missing.
    const AtomicWriteSteps failingFlush{.syncFolder = [](const std::filesystem::path& dir) {
        throw std::system_error(std::make_error_code(std::errc::io_error),
                                "Cannot flush the folder " + dir.string());
    }};
    try {
        WriteFileAtomically(folder.SaveFile(), "new\n", failingFlush);
        ADD_FAILURE() << "no error";
    } catch (const NotDurableError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot flush the folder " + folder.path().string() + ": Input/output error");
    }
    EXPECT_EQ(folder.ReadSaveFile(), "new\n");
}

// A crash after the temporary file is written, before the rename: the child
// process dies there, and the old save must still load.
TEST(LocalStorage, ASaveInterruptedAfterTheTemporaryFileLeavesTheOldSave) {
    TempDataFolder folder;
    PlayerDataVO old;
    old.general.lastScreenPlayed = 3;
    PlayerDataVO next;
    next.general.lastScreenPlayed = 9;
    const std::string nextText = next.ConvertToXMLStr() + "\n";
    // The child gets its own copy of the objects but shares the directory on disk. The parent
    // looks at the folder only after waitpid, when the child is gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetEchoToStderr(false);
        old.SaveToStorage();
        // _exit ends the process inside the hook: no destructor or exit handler runs, so the
        // temporary file stays behind as in a real crash. Status 0 means the hook was reached, 1
        // that the write returned.
        WriteFileAtomically(folder.SaveFile(), nextText, {.beforeRename = [] { _exit(0); }});
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(folder.Entries().size(), 2u);
    // The index relies on name order, in which cachebash1 comes before a longer name that begins
    // with it.
    EXPECT_TRUE(IsTempFileOf(folder.Entries()[1], "cachebash1")) << folder.Entries()[1];

    // The next run finds the old save and clears what the crash left.
    engine::LogCapture capture;
    PlayerDataVO read;
    EXPECT_EQ(read.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(read.general.lastScreenPlayed, 3);
    // Only a load has run in this process so far, so it is the load that removed the leftover.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"cachebash1"});

    next.SaveToStorage();
    EXPECT_EQ(read.LoadFromStorage(), PlayerDataVO::LoadOutcome::Loaded);
    EXPECT_EQ(read.general.lastScreenPlayed, 9);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"cachebash1"});
    EXPECT_TRUE(capture.texts(engine::LogLevel::Warning).empty());
}

bool IsLink(const std::filesystem::path& path) {
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

// A link planted where a save writes its temporary file must never carry the
// save's bytes to the file it points at.
TEST(LocalStorage, ALinkAtATemporaryNameIsNeverFollowed) {
    TempDataFolder folder;
    const std::filesystem::path victim = folder.path() / "victim";
    std::ofstream(victim) << "precious";
    // The names the writer tries first are taken by links; it goes on to a free one.
    const std::vector<std::string> suffixes = {"taken1", "taken2", "free"};
    for (std::size_t i = 0; i + 1 < suffixes.size(); ++i) {
        std::filesystem::create_symlink(victim, folder.path() / ("cachebash1.tmp-" + suffixes[i]));
    }
    std::size_t next = 0;
    // Suffixes are handed out in order, one for each attempt: taken1, taken2, then free. The
    // remainder keeps further calls inside the list.
    const AtomicWriteSteps steps{.tempSuffix = [&] { return suffixes[next++ % suffixes.size()]; }};
    WriteFileAtomically(folder.SaveFile(), "new\n", steps);
    EXPECT_EQ(TempDataFolder::ReadFile(victim), "precious");
    EXPECT_EQ(folder.ReadSaveFile(), "new\n");
    EXPECT_TRUE(IsLink(folder.path() / "cachebash1.tmp-taken1"));

    // Every name taken: the write fails and touches nothing.
    const AtomicWriteSteps allTaken{.tempSuffix = [] { return "taken1"; }};
    EXPECT_THROW(WriteFileAtomically(folder.SaveFile(), "newer\n", allTaken), std::system_error);
    EXPECT_EQ(TempDataFolder::ReadFile(victim), "precious");
    EXPECT_EQ(folder.ReadSaveFile(), "new\n");
}

TEST(LocalStorage, LinksLeftAtTemporaryNamesAreRemovedNotFollowed) {
    TempDataFolder folder;
    const std::filesystem::path victim = folder.path() / "victim";
    std::ofstream(victim) << "precious";
    // The fixed name older builds wrote through, and one of the new names.
    std::filesystem::create_symlink(victim, folder.path() / "cachebash1.tmp");
    std::filesystem::create_symlink(victim, folder.path() / "cachebash1.tmp-AbCd1234");
    engine::LogCapture capture;
    // Unlike the direct WriteFileAtomically call, which leaves the taken names alone, a save
    // through LocalStorage also clears leftovers. Removing a link deletes the link only, not the
    // file it points at.
    LocalStorage::SavePlayerData("QUJD");
    EXPECT_EQ(TempDataFolder::ReadFile(victim), "precious");
    EXPECT_EQ(folder.ReadSaveFile(), "QUJD\n");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"cachebash1", "victim"}));
}

// The other game is played by a second lock on the folder, as another process
// would hold it.
TEST(LocalStorage, ASecondGameOnTheSameFolderPlaysWithoutSaving) {
    TempDataFolder folder;
    folder.WriteSaveFile("QUJD\n");
    // flock ties a lock to the open file description, not to the process, so a second descriptor
    // opened here conflicts with the game's own just as a foreign process would.
    const int other = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    // Taken before LocalStorage first uses the folder. LOCK_NB makes a conflict fail at once
    // instead of hanging the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    engine::LogCapture capture;
    EXPECT_EQ(LocalStorage::LoadPlayerData(), "QUJD");
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Another running game uses the data folder " +
                                       folder.path().string() + "; this one plays without saving"});
    LocalStorage::SavePlayerData("RUZH");
    LocalStorage::SavePlayerData("SUZI");
    EXPECT_EQ(folder.ReadSaveFile(), "QUJD\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"cachebash1"});
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);  // said once
    EXPECT_TRUE(capture.Contains("Not saved: another running game holds the data folder"));
    ::close(other);
}

TEST(LocalStorage, DeleteRemovesTheFile) {
    TempDataFolder folder;
    folder.WriteSaveFile("QUJD\n");
    LocalStorage::DeletePlayerData();
    EXPECT_FALSE(std::filesystem::exists(folder.SaveFile()));
}

}  // namespace
}  // namespace game
