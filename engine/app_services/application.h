#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Process-wide application services: the private data folder, the version,
// quitting, opening a web page, and reclaiming cached resources.
class Application {
  public:
    // The folder for the save file: $XDG_DATA_HOME/vevo, else ~/.local/share/vevo
    // (see user_folders.h), unless overridden; never under the working folder.
    // One warning says where it is when that is not the usual place. Created
    // on first use.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    static void ResetDataFolder();

    // The project version, a build setting.
    static std::string_view Version();

    // Asks the running game loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
    // Whether quitting ends anything the player sees: a page cannot close
    // its own tab, so the browser build offers no way to quit.
    static constexpr bool CanQuit() {
#if defined(__EMSCRIPTEN__)
        return false;
#else
        return true;
#endif
    }

    // Opens an http or https address in the user's browser, without a shell
    // and without waiting for the browser. Returns false (and logs a warning)
    // for any other address, and (with an information line) within
    // kUrlRelaunchGuard of the last launch, so that taps on a link while the
    // browser comes up open one page.
    static bool OpenURL(std::string_view url);
    static constexpr std::chrono::milliseconds kUrlRelaunchGuard{2000};
    // Tests replace the launcher so that no browser starts, and the clock of
    // the guard; either starts the guard afresh. Empty: the real one.
    using UrlLauncher = std::function<bool(const std::string&)>;
    static void SetUrlLauncher(UrlLauncher launcher);
    using UrlClock = std::function<std::chrono::steady_clock::time_point()>;
    static void SetUrlClock(UrlClock clock);

    // Releases cached resources that nothing references any more. Each cache
    // registers its own reclaimer.
    static void ReclaimUnusedResources();
    static int AddReclaimer(std::function<void()> reclaimer);
    static void RemoveReclaimer(int id);
};

}  // namespace engine
