#include "engine/app_services/application.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>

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
bool LaunchWithXdgOpen(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) return false;
    // xdg-open returns quickly after handing the address on.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

Application::UrlLauncher& Launcher() {
    static Application::UrlLauncher launcher = LaunchWithXdgOpen;
    return launcher;
}

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "vevo";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : ".";
    return base / ".local" / "share" / "vevo";
}

}  // namespace

std::filesystem::path Application::DataFolder() {
    std::filesystem::path folder =
        DataFolderOverride() ? *DataFolderOverride() : DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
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
    return Launcher()(address);
}

void Application::SetUrlLauncher(UrlLauncher launcher) {
    Launcher() = launcher ? std::move(launcher) : UrlLauncher(LaunchWithXdgOpen);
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
