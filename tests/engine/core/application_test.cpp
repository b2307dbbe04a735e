/*
 * Checks the Application services and the log lines they write. The data folder, the URL launcher
 * and the reclaimers are process-wide state reached through static calls, so each test that
 * changes one puts it back before it ends. LogCapture collects the messages logged while it is
 * alive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app_services/application.h"
#include "engine/log/log.h"

namespace engine {
namespace {

TEST(Application, DataFolderFollowsXdgAndIsCreated) {
    auto base = std::filesystem::temp_directory_path() / "vevo-xdg-test";
    std::filesystem::remove_all(base);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. After that, old only tells
    // whether the variable was set, so that an unset one is removed again rather than left empty.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    // Comes after the setenv, so the folder is worked out from the new value.
    Application::ResetDataFolder();
    EXPECT_EQ(Application::DataFolder(), base / "vevo");
    EXPECT_TRUE(std::filesystem::is_directory(base / "vevo"));

    Application::SetDataFolder(base / "elsewhere");
    EXPECT_EQ(Application::DataFolder(), base / "elsewhere");
    Application::ResetDataFolder();
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(base);
}

TEST(Application, OpensOnlyWebAddressesAndPassesThemWhole) {
    std::vector<std::string> opened;
    Application::SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("https://example.org/a?b=c;d"));
    EXPECT_TRUE(Application::OpenURL("http://example.org"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(Application::OpenURL("; rm -rf ~"));
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/a?b=c;d", "http://example.org"}));
    // One warning for each refused address; the two accepted ones add none.
    EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 3u);
    // The launcher refers to the local vector, so it must be gone before the test returns.
    Application::SetUrlLauncher({});
}

TEST(Application, ReclaimRunsEveryRegisteredCache) {
    int calls = 0;
    int id = Application::AddReclaimer([&] { ++calls; });
    Application::ReclaimUnusedResources();
    Application::RemoveReclaimer(id);
    // The second call finds the cache removed, so the count stays at 1.
    Application::ReclaimUnusedResources();
    EXPECT_EQ(calls, 1);
}

TEST(Log, LinesCarryTheirLevel) {
    LogCapture capture;
    Log::Info("a");
    Log::Warning("b");
    Log::Error("c");
    EXPECT_EQ(capture.lines(),
              (std::vector<LogCapture::Line>{
                  {LogLevel::Info, "a"}, {LogLevel::Warning, "b"}, {LogLevel::Error, "c"}}));
}

TEST(Log, WritesOneLinePerMessageToStandardError) {
    // Not quiet, so that the messages still reach standard error while they are captured.
    LogCapture capture(/*quiet=*/false);
    ::testing::internal::CaptureStderr();
    Log::Info("Hello nubo");
    Log::Warning("careful");
    Log::Error("broken");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[info] Hello nubo\n[warning] careful\n[error] broken\n");
}

}  // namespace
}  // namespace engine
