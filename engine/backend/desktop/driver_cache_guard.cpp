/*
 * Turns off Mesa's on-disk shader cache, through environment variables, when a folder it may be
 * kept in sits on a nearly full file system. The guard walks the candidate folders in order,
 * measures the free space behind each and stops at the first that is short. Nothing is kept
 * between calls but the process environment.
 */
#include "engine/backend/desktop/driver_cache_guard.h"

#include <stdlib.h>

#include <optional>
#include <string>
#include <system_error>

#include "engine/app_services/user_folders.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

// A variable set to an empty string counts as not set.
bool IsSet(const char* name) {
    const char* value = getenv(name);
    return value && *value;
}

// The free bytes of the file system that `folder` would be made on: the
// folder itself or its nearest existing parent.
std::optional<std::uintmax_t> FreeBytesFor(std::filesystem::path folder) {
    std::error_code error;
    while (!folder.empty()) {
        if (std::filesystem::exists(folder, error)) {
            std::filesystem::space_info space = std::filesystem::space(folder, error);
            if (error) return std::nullopt;
            return space.available;
        }
        // The root is its own parent, so without this stop the climb would never end.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

std::string Kilobytes(std::uintmax_t bytes) {
    return std::to_string(bytes / 1024) + " kB";
}

}  // namespace

std::vector<std::filesystem::path> DriverCacheFolders() {
    std::vector<std::filesystem::path> folders;
    for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "XDG_CACHE_HOME"})
        if (IsSet(name)) folders.emplace_back(getenv(name));
    if (IsSet("HOME")) folders.push_back(std::filesystem::path(getenv("HOME")) / ".cache");
    UserFolder cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    if (!cache.path.empty()) folders.push_back(cache.path);
    return folders;
}

bool GuardDriverShaderCache(std::uintmax_t neededBytes) {
    // Any non-empty value counts as the user's choice, even "false".
    if (IsSet("MESA_SHADER_CACHE_DISABLE") || IsSet("MESA_GLSL_CACHE_DISABLE")) return false;
    for (const std::filesystem::path& folder : DriverCacheFolders()) {
        std::optional<std::uintmax_t> available = FreeBytesFor(folder);
        // Space that cannot be measured does not count as short, and exactly `neededBytes` is
        // enough; in both cases the next folder is tried.
        if (!available || *available >= neededBytes) continue;
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);  // older drivers' name
        Log::Warning("The cache folder " + folder.string() + " has only " + Kilobytes(*available) +
                     " free (" + Kilobytes(neededBytes) +
                     " wanted): the graphics driver's shader cache is turned off");
        return true;
    }
    return false;
}

}  // namespace engine::desktop
