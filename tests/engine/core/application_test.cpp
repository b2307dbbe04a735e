#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "engine/app_services/application.h"
#include "engine/log/log.h"

namespace engine {
namespace {

TEST(Application, DataFolderFollowsXdgAndIsCreated) {
    auto base = std::filesystem::temp_directory_path() / "vevo-xdg-test";
    std::filesystem::remove_all(base);
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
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

// Sets (or unsets, for null) an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

  private:
    const char* mName;
    std::optional<std::string> mOld;
};

std::filesystem::path PasswordHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Started from any folder, the game keeps one save: a home or data variable
// that is missing, empty or relative is ignored and the password database's
// home is used, with one warning saying where the save lives.
TEST(Application, DataFolderNeverDependsOnTheWorkingFolder) {
    const std::filesystem::path home = PasswordHome();
    ASSERT_FALSE(home.empty());
    const std::filesystem::path usual = home / ".local" / "share" / "vevo";
    const auto scratch = std::filesystem::temp_directory_path() / "vevo-cwd-test";
    std::filesystem::create_directories(scratch);
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    struct Case {
        const char* home;
        const char* xdg;
        std::string warningPart;
    };
    const Case cases[] = {
        {nullptr, nullptr, "HOME is not set"},
        {"", nullptr, "HOME is empty"},
        {"relative/home", nullptr, "HOME \"relative/home\" is not an absolute path"},
        {"", "", "HOME is empty"},
        {nullptr, "data", "XDG_DATA_HOME \"data\" is not an absolute path and is ignored"},
    };
    for (const Case& c : cases) {
        ScopedVariable homeVariable("HOME", c.home);
        ScopedVariable xdgVariable("XDG_DATA_HOME", c.xdg);
        Application::ResetDataFolder();
        LogCapture capture;
        EXPECT_EQ(Application::DataFolder(), usual) << c.warningPart;
        const std::vector<std::string> warnings = capture.texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.warningPart;
        EXPECT_NE(warnings[0].find("The save lives in " + usual.string()), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.warningPart), std::string::npos) << warnings[0];
        EXPECT_FALSE(std::filesystem::exists(scratch / ".local")) << c.warningPart;
        // Said once, not at every save.
        LogCapture again;
        Application::DataFolder();
        EXPECT_TRUE(again.texts(LogLevel::Warning).empty());
        ScopedVariable clearHome("HOME", home.c_str());  // lets the next case warn again
        ScopedVariable clearXdg("XDG_DATA_HOME", nullptr);
        Application::DataFolder();
    }
    {
        // The usual places say nothing.
        ScopedVariable homeVariable("HOME", scratch.c_str());
        ScopedVariable xdgVariable("XDG_DATA_HOME", nullptr);
        LogCapture capture;
        EXPECT_EQ(Application::DataFolder(), scratch / ".local" / "share" / "vevo");
        EXPECT_TRUE(capture.texts(LogLevel::Warning).empty());
    }
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(scratch);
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
    EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 3u);
    Application::SetUrlLauncher({});
}

TEST(Application, ReclaimRunsEveryRegisteredCache) {
    int calls = 0;
    int id = Application::AddReclaimer([&] { ++calls; });
    Application::ReclaimUnusedResources();
    Application::RemoveReclaimer(id);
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
