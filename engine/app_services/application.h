#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Process-wide application services: the private data folder, the version,
// quitting, opening a web page, and reclaiming cached resources.
class Application {
  public:
    // The folder for the save file: $XDG_DATA_HOME/vevo, else ~/.local/share/vevo,
    // unless overridden. Created on first use.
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

    // Opens an http or https address in the user's browser, without a shell.
    // Returns false (and logs a warning) for any other address.
    static bool OpenURL(std::string_view url);
    // Tests replace the launcher so that no browser starts.
    using UrlLauncher = std::function<bool(const std::string&)>;
    static void SetUrlLauncher(UrlLauncher launcher);

    // Releases cached resources that nothing references any more. Each cache
    // registers its own reclaimer.
    static void ReclaimUnusedResources();
    static int AddReclaimer(std::function<void()> reclaimer);
    static void RemoveReclaimer(int id);
};

}  // namespace engine
