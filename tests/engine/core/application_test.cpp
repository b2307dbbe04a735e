/*
 * Checks the game's process-wide services: where the save folder lands, which addresses are opened
 * and how soon after each other, how caches are reclaimed, and what the log writes. Application is
 * used through static calls, so a launcher, clock, folder or reclaimer put in by one test would
 * stay for the next; an empty function or ResetDataFolder brings the default back. LogCapture
 * collects the lines logged while it lives, which is how warnings and refusals are counted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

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

    // A folder set by hand wins over the variable, which is still set here, and is used as given,
    // with no "vevo" added.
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

// A clock for the launch guard that moves on only when told.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    FakeClock() {
        // The function holds this object's address, so the object must stay in place until the
        // destructor takes the function out again.
        Application::SetUrlClock([this] { return now; });
    }
    ~FakeClock() { Application::SetUrlClock({}); }
    void Advance(std::chrono::milliseconds by) { now += by; }
};

// Sets (or unsets, for null) an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : mName(name) {
        // Copied before setenv or unsetenv can touch the old value; left empty when the variable
        // was not set, which is not the same as set to nothing.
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

// Asks the password database for the real user's home, whatever HOME says. Gives an empty path
// when there is no entry or no folder in it, and the test below stops there.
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
    // From here a relative path would resolve inside scratch: with an empty HOME, a plain join
    // would give .local/share/vevo under the working folder, which the check for scratch/.local
    // catches.
    std::filesystem::current_path(scratch);
    struct Case {
        const char* home;
        const char* xdg;
        std::string warningPart;
    };
    // Null means unset. Each row must give exactly one warning with the text beside it: with both
    // variables empty the complaint is about HOME, and with a relative XDG_DATA_HOME and no HOME
    // it is about XDG_DATA_HOME.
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
        // These two die before the outer pair, so the case's values come back first and the
        // originals after them.
        ScopedVariable clearHome("HOME", home.c_str());  // lets the next case warn again
        ScopedVariable clearXdg("XDG_DATA_HOME", nullptr);
        Application::DataFolder();
    }
    {
        // The usual places say nothing.
        ScopedVariable homeVariable("HOME", scratch.c_str());
        ScopedVariable xdgVariable("XDG_DATA_HOME", nullptr);
        LogCapture capture;
        // There is no ResetDataFolder before this, so the new HOME counts only if the environment
        // is read again on the call.
        EXPECT_EQ(Application::DataFolder(), scratch / ".local" / "share" / "vevo");
        EXPECT_TRUE(capture.texts(LogLevel::Warning).empty());
    }
    // Left before it is deleted, or the process would stand in a folder that no longer exists.
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(scratch);
}

TEST(Application, OpensOnlyWebAddressesAndPassesThemWhole) {
    std::vector<std::string> opened;
    FakeClock clock;
    Application::SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        // The guard refuses launches within two seconds of the last; moving the clock during the
        // first launch lets the second address through.
        clock.Advance(std::chrono::seconds(3));  // well apart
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

TEST(Application, TapsWithinTwoSecondsOfALaunchStartNoSecondOne) {
    int launches = 0;
    FakeClock clock;
    Application::SetUrlLauncher([&](const std::string&) { return ++launches, true; });
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    // With the launch at 0 ms, 1999 is still refused and 2000 is accepted, so the bound itself is
    // free again.
    clock.Advance(std::chrono::milliseconds(1999));
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(capture.texts(LogLevel::Info).size(), 1u) << "the refusal says so";
    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(Application::OpenURL("https://example.org")) << "two seconds after the launch";
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    // Launches so far are at 0 and 2000 ms. At 4000 a refused address comes first and a good one
    // straight after at the same instant, which passes only if refusals do not restart the guard.
    clock.Advance(std::chrono::seconds(2));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)")) << "a refused address";
    EXPECT_TRUE(Application::OpenURL("https://example.org")) << "is no launch to guard";
    EXPECT_EQ(launches, 3);
    Application::SetUrlLauncher({});
}

// A launcher on PATH that stays until it is told to go, as some desktops'
// xdg-open stays until the browser closes: the game must not wait for it.
TEST(Application, TheLauncherIsStartedWithoutWaitingForIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vevo-launcher-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "xdg-open");
        const std::string at = dir.string();
        // Notes its argument, then waits for the file "go" for at most 100 rounds of 0.05 s, about
        // 5 s, so it cannot linger if the test stops early.
        script << "#!/bin/sh\n"
               << "echo \"$1\" >> '" << at << "/started'\n"
               << "i=0; while [ ! -e '" << at << "/go' ] && [ $i -lt 100 ]; do\n"
               << "  sleep 0.05; i=$((i+1))\n"
               << "done\n"
               << "touch '" << at << "/finished'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    // An empty function brings back the built-in launcher, the one that starts xdg-open.
    Application::SetUrlLauncher({});

    EXPECT_TRUE(Application::OpenURL("https://example.org/vevo"));
    // The script writes "finished" only after "go" or its 5 s limit, so an OpenURL that waited
    // would return with the file already there.
    EXPECT_FALSE(fs::exists(dir / "finished")) << "OpenURL waited for the launcher";
    EXPECT_FALSE(Application::OpenURL("https://example.org/vevo")) << "a second tap";
    std::ofstream(dir / "go").put('\n');
    for (int i = 0; i < 200 && !fs::exists(dir / "finished"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(fs::exists(dir / "finished")) << "the launcher ran to its end";
    std::ifstream started(dir / "started");
    std::string line, all;
    while (std::getline(started, line))
        all += line + "\n";
    // The script appends, so a second start would show as a second line.
    EXPECT_EQ(all, "https://example.org/vevo\n") << "started once, with the address";

    setenv("PATH", oldPath.c_str(), 1);
    Application::SetUrlLauncher({});
    fs::remove_all(dir);
}

TEST(Application, ReclaimRunsEveryRegisteredCache) {
    int calls = 0;
    // The lambda refers to a local, so it has to be removed by its id before the test ends; the
    // second reclaim also shows that removal works.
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
