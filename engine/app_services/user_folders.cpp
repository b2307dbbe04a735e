/*
 * Looks for a base folder from one source to the next: the named variable, then HOME, then the
 * password database. The first absolute path wins, and notes on rejected values travel up with it
 * in `unusual`. An empty path means that every source failed.
 */
#include "engine/app_services/user_folders.h"

#include <cstdlib>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// Takes getenv's null for an unset variable; an empty string fails on its terminator.
bool IsAbsolute(const char* value) {
    return value && value[0] == '/';
}

// Shown as it is, so that a stray "~" or a blank stands out in the log line.
std::string Described(const char* variable, const char* value) {
    if (!value) return std::string(variable) + " is not set";
    if (!*value) return std::string(variable) + " is empty";
    return std::string(variable) + " \"" + value + "\" is not an absolute path";
}

std::filesystem::path HomeFromPasswordDatabase() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    if (!IsAbsolute(found->pw_dir)) return {};
    // pw_dir points into `buffer`; the returned path copies it in time.
    return found->pw_dir;
#endif
}

}  // namespace

UserFolder HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return {home, ""};
    std::filesystem::path fromDatabase = HomeFromPasswordDatabase();
    if (fromDatabase.empty())
        return {{}, Described("HOME", home) + " and the password database gives no home"};
    return {fromDatabase, Described("HOME", home) +
                              "; the home folder is taken from the "
                              "password database"};
}

UserFolder XdgFolder(const char* variable, const std::filesystem::path& underHome) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return {value, ""};
    UserFolder home = HomeFolder();
    // Joined to an empty path, `underHome` would become relative to the working folder.
    if (!home.path.empty()) home.path /= underHome;
    // An unset or empty variable is the usual case; a relative one is not.
    if (value && *value) {
        std::string ignored = Described(variable, value) + " and is ignored";
        home.unusual = home.unusual.empty() ? ignored : ignored + "; " + home.unusual;
    }
    return home;
}

}  // namespace engine
