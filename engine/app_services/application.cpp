#include "engine/app_services/application.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/app_services/user_folders.h"
#include "engine/log/log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace engine {
namespace {

std::optional<std::filesystem::path>& DataFolderOverride() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::atomic<bool>& QuitFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::map<int, std::function<void()>>& Reclaimers() {
    static std::map<int, std::function<void()>> reclaimers;
    return reclaimers;
}

#if defined(__EMSCRIPTEN__)
// In the browser the address opens in a new tab, as the page's own link would.
bool LaunchWithXdgOpen(const std::string& url) {
    // (With "noopener" the page gets no handle back, so there is nothing to check.)
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}
#else
// Starts xdg-open with the address as its one argument; no shell sees it.
// The game does not wait for it: some desktops' xdg-open stays until the
// browser closes. A thread of its own collects it when it ends.
bool LaunchWithXdgOpen(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif

Application::UrlClock& UrlClockNow() {
    static Application::UrlClock clock = [] { return std::chrono::steady_clock::now(); };
    return clock;
}

// When the last page was handed to the launcher, if one was.
std::optional<std::chrono::steady_clock::time_point>& LastLaunch() {
    static std::optional<std::chrono::steady_clock::time_point> last;
    return last;
}

Application::UrlLauncher& Launcher() {
    static Application::UrlLauncher launcher = LaunchWithXdgOpen;
    return launcher;
}

// Without any home the save still must not land in the working folder: it
// goes to a folder of this user under /tmp, which lasts at least the session.
std::filesystem::path HomelessDataFolder() {
#if defined(__EMSCRIPTEN__)
    return "/tmp/vevo";
#else
    return "/tmp/vevo-" + std::to_string(getuid());
#endif
}

// Says once where the save lives whenever it is not the usual place.
void ReportUnusualFolder(const std::filesystem::path& folder, const std::string& why) {
    static std::string reported;
    const std::string line = "The save lives in " + folder.string() + " (" + why + ")";
    if (why.empty()) reported.clear();
    if (why.empty() || line == reported) return;
    reported = line;
    Log::Warning(line);
}

std::filesystem::path DefaultDataFolder() {
    UserFolder base = XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
    std::filesystem::path folder = base.path.empty() ? HomelessDataFolder() : base.path / "vevo";
    ReportUnusualFolder(folder, base.unusual);
    return folder;
}

}  // namespace

std::filesystem::path Application::DataFolder() {
    std::filesystem::path folder =
        DataFolderOverride() ? *DataFolderOverride() : DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Failure is only logged and the path is still returned, so callers must handle their own file
    // errors.
    if (ec) Log::Warning("Cannot create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

void Application::SetDataFolder(std::filesystem::path folder) {
    DataFolderOverride() = std::move(folder);
}

void Application::ResetDataFolder() {
    DataFolderOverride().reset();
}

std::string_view Application::Version() {
    return VEVO_VERSION;
}

void Application::Quit() {
    QuitFlag() = true;
}
bool Application::QuitRequested() {
    return QuitFlag();
}
void Application::ClearQuitRequest() {
    QuitFlag() = false;
}

bool Application::OpenURL(std::string_view url) {
    std::string address(url);
    bool web = address.starts_with("http://") || address.starts_with("https://");
    if (!web) {
        Log::Warning("Refusing to open a non-web address: " + address);
        return false;
    }
    const auto now = UrlClockNow()();
    if (LastLaunch() && now - *LastLaunch() < kUrlRelaunchGuard) {
        Log::Info("A page was opened less than two seconds ago; not opening " + address + " again");
        return false;
    }
    LastLaunch() = now;
    return Launcher()(address);
}

void Application::SetUrlLauncher(UrlLauncher launcher) {
    Launcher() = launcher ? std::move(launcher) : UrlLauncher(LaunchWithXdgOpen);
    LastLaunch().reset();
}

void Application::SetUrlClock(UrlClock clock) {
    UrlClockNow() =
        clock ? std::move(clock) : UrlClock([] { return std::chrono::steady_clock::now(); });
    LastLaunch().reset();
}

void Application::ReclaimUnusedResources() {
    for (auto& [id, reclaim] : Reclaimers())
        reclaim();
#ifdef __GLIBC__
    // Clips and pictures come and go by the megabyte at every screen change;
    // the holes they leave in the heap would make the process grow loop after
    // loop. Given back here, once per change, rather than by mapping every
    // large block afresh (a page fault storm for per-frame buffers).
    malloc_trim(0);
#endif
}

int Application::AddReclaimer(std::function<void()> reclaimer) {
    static int nextId = 1;
    int id = nextId++;
    Reclaimers()[id] = std::move(reclaimer);
    return id;
}

void Application::RemoveReclaimer(int id) {
    Reclaimers().erase(id);
}

}  // namespace engine
