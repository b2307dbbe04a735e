#pragma once

#include <cstdint>
#include <filesystem>

#include <SDL.h>

namespace engine::desktop {

// Deletes the raster files of `folder` least recently used first (written or
// read back, see MarkRasterUsed) until the rest take at most `budgetBytes`;
// returns the bytes left. Other files are left alone; files that cannot be
// read or deleted are passed over in silence.
std::uintmax_t KeepRasterFolderWithin(const std::filesystem::path& folder,
                                      std::uintmax_t budgetBytes);

// Makes a raster file the most recently used.
void MarkRasterUsed(const std::filesystem::path& file);

// Runs KeepRasterFolderWithin on a thread of its own, so a screen change
// never waits on the disk; one run at a time, the last waited for when the
// trimmer goes.
class RasterFolderTrimmer {
  public:
    RasterFolderTrimmer(std::filesystem::path folder, std::uintmax_t budgetBytes)
        : mFolder(std::move(folder)), mBudget(budgetBytes) {}
    ~RasterFolderTrimmer() { Wait(); }
    RasterFolderTrimmer(const RasterFolderTrimmer&) = delete;
    RasterFolderTrimmer& operator=(const RasterFolderTrimmer&) = delete;

    // Starts a run unless one is under way (or there is no folder).
    void Start();
    void Wait();

  private:
    std::filesystem::path mFolder;
    std::uintmax_t mBudget;
    SDL_Thread* mThread = nullptr;
    SDL_atomic_t mRunning{};
};

}  // namespace engine::desktop
