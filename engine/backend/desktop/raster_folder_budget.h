#pragma once

#include <cstdint>
#include <filesystem>

#include <SDL.h>

#include "engine/backend/desktop/raster_disk_cache.h"

namespace engine::desktop {

// Deletes the raster files of `folder` least recently used first (written or
// read back, see MarkRasterUsed) until the rest take at most `budgetBytes`;
// returns the bytes left. Half-written files a writer left behind (it ended
// mid-write) go once they are a minute old. Other files are left alone;
// files that cannot be read or deleted are passed over in silence.
std::uintmax_t KeepRasterFolderWithin(const std::filesystem::path& folder,
                                      std::uintmax_t budgetBytes);

// Makes a raster file the most recently used.
void MarkRasterUsed(const std::filesystem::path& file);

// Runs KeepRasterFolderWithin on a thread of its own, so a screen change
// never waits on the disk; one run at a time, the last waited for when the
// trimmer goes.
class RasterFolderTrimmer {
  public:
    // What may be written past the budget before a run starts on its own
    // (see StartIfGrown): a screen that rasterises fast (a scrolling ride)
    // writes tens of megabytes between screen changes.
    static constexpr std::uintmax_t kDefaultSlack = std::uintmax_t{8} << 20;

    // Trims the folder of `disk`, counting what it and its copies write.
    RasterFolderTrimmer(RasterDiskCache disk, std::uintmax_t budgetBytes,
                        std::uintmax_t slackBytes = kDefaultSlack)
        : mDisk(std::move(disk)),
          mBudget(budgetBytes),
          mSlack(slackBytes),
          mWrittenAtStart(mDisk.bytesWritten()) {}
    ~RasterFolderTrimmer() { Wait(); }
    RasterFolderTrimmer(const RasterFolderTrimmer&) = delete;
    RasterFolderTrimmer& operator=(const RasterFolderTrimmer&) = delete;

    // Starts a run unless one is under way (or there is no folder); true
    // when it started one.
    bool Start();
    // Starts a run once the bytes written to the folder have grown by the
    // slack since the last run began, so the folder stays within its budget
    // and the slack (cheap: call it every frame).
    void StartIfGrown();
    void Wait();

  private:
    RasterDiskCache mDisk;
    std::uintmax_t mBudget;
    std::uintmax_t mSlack;
    std::uintmax_t mWrittenAtStart = 0;
    SDL_Thread* mThread = nullptr;
    SDL_atomic_t mRunning{};
};

}  // namespace engine::desktop
