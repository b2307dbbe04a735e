#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::desktop {

// Mesa maps its shader cache index from the user's cache folder; on a full
// file system the first write through that mapping kills the game with
// SIGBUS. Called before the renderer is made: when the folder the driver
// would use has less than `neededBytes` free, its disk cache is turned off
// (MESA_SHADER_CACHE_DISABLE) with one warning. A choice the user made in the
// environment is left alone. True when the cache was turned off.
inline constexpr std::uintmax_t kDriverCacheRoom = std::uintmax_t{32} << 20;
bool GuardDriverShaderCache(std::uintmax_t neededBytes = kDriverCacheRoom);

// The folders the driver may keep its cache under, most likely first.
std::vector<std::filesystem::path> DriverCacheFolders();

}  // namespace engine::desktop
