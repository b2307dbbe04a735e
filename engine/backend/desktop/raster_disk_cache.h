#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/desktop/sdl_handles.h"

namespace engine::desktop {

// Rasterised pictures kept on disk between runs, so a start does not wait on
// the SVG rasteriser for pictures it drew before: a raster is read back in a
// few milliseconds where drawing it took tens. Keyed by the picture's content
// and size, so an edited picture is rasterised afresh; stale files are never
// read. Every call may come from any thread; a file that cannot be read or
// written is passed over in silence (the picture is rasterised instead), and
// one whose header does not fit the size asked for, or whose pixels fail
// their checksum, is reported in an info line and rasterised afresh. A file
// read back counts as used then, for the folder's budget
// (raster_folder_budget.h).
class RasterDiskCache {
  public:
    // An empty folder turns the cache off.
    explicit RasterDiskCache(std::filesystem::path folder = {}) : mFolder(std::move(folder)) {}

    bool enabled() const { return !mFolder.empty(); }
    const std::filesystem::path& folder() const { return mFolder; }

    // The raster of this content at this asked-for size; null when not kept.
    SurfacePtr Read(std::uint64_t contentHash, int width, int height) const;
    // Keeps the raster (written aside, then renamed into place).
    void Write(std::uint64_t contentHash, int width, int height, SDL_Surface& surface) const;
    // Bytes of the files this cache and its copies have written, so the
    // folder can be trimmed before it grows far past its budget.
    std::uintmax_t bytesWritten() const { return mWritten->load(std::memory_order_relaxed); }

    // $XDG_CACHE_HOME/vevo/pictures, else ~/.cache/vevo/pictures (see
    // user_folders.h); empty when there is no home.
    static std::filesystem::path DefaultFolder();
    // FNV-1a, the same on every machine and build.
    static std::uint64_t Hash(std::string_view bytes);

  private:
    static void ReportDamaged(const std::filesystem::path& file, const std::string& why);
    std::filesystem::path FileFor(std::uint64_t contentHash, int width, int height) const;

    std::filesystem::path mFolder;
    // Shared with the copies the raster workers hold.
    std::shared_ptr<std::atomic<std::uintmax_t>> mWritten =
        std::make_shared<std::atomic<std::uintmax_t>>(0);
};

}  // namespace engine::desktop
