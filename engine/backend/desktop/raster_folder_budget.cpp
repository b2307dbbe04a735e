/*
 * Holds the raster folder to a budget by deleting the files with the oldest modification times,
 * which serve as times of last use. The trimmer runs this on an SDL thread: mRunning says whether
 * a run is under way, and Wait joins the thread. mThread and mWrittenAtStart have no lock, so
 * Start, StartIfGrown and Wait must not be called concurrently.
 */
#include "engine/backend/desktop/raster_folder_budget.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace engine::desktop {

std::uintmax_t KeepRasterFolderWithin(const std::filesystem::path& folder,
                                      std::uintmax_t budgetBytes) {
    struct Kept {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Kept> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statError;
        if (it->path().extension() == ".part") {
            // Renamed into place within milliseconds when the write ends.
            auto written = it->last_write_time(statError);
            if (!statError &&
                written < std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1))
                std::filesystem::remove(it->path(), statError);
            continue;
        }
        if (it->path().extension() != ".raster") continue;
        std::uintmax_t bytes = it->file_size(statError);
        auto used = it->last_write_time(statError);
        if (statError) continue;
        files.push_back({it->path(), used, bytes});
        total += bytes;
    }
    std::sort(files.begin(), files.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    // Files of 50, 40 and 30 bytes, oldest first, with a budget of 100: removing the first leaves
    // 70 and the loop stops. A file that cannot be removed stays in the total, so the next newer
    // one is tried.
    for (const Kept& file : files) {
        if (total <= budgetBytes) break;
        std::error_code removeError;
        if (std::filesystem::remove(file.path, removeError)) total -= file.bytes;
    }
    return total;
}

void MarkRasterUsed(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), error);
}

bool RasterFolderTrimmer::Start() {
    if (!mDisk.enabled() || SDL_AtomicGet(&mRunning)) return false;
    // The previous run has cleared its flag but its thread is still unjoined; joining it here
    // releases the handle before mThread is overwritten.
    Wait();
    // What was written before the run begins is seen by it.
    const std::uintmax_t written = mDisk.bytesWritten();
    // Set before the thread exists: set afterwards, it could overwrite the 0 of a run that had
    // already ended and block later starts.
    SDL_AtomicSet(&mRunning, 1);
    auto run = [](void* data) {
        auto* self = static_cast<RasterFolderTrimmer*>(data);
        KeepRasterFolderWithin(self->mDisk.folder(), self->mBudget);
        SDL_AtomicSet(&self->mRunning, 0);
        return 0;
    };
    mThread = SDL_CreateThread(run, "trim rasters", this);
    if (!mThread) {
        SDL_AtomicSet(&mRunning, 0);
        return false;
    }
    // Moved only when a run started, so after a failure StartIfGrown tries again on its next call.
    mWrittenAtStart = written;
    return true;
}

void RasterFolderTrimmer::StartIfGrown() {
    // The counter only grows, so the unsigned difference cannot wrap. With 8 MiB of slack and a
    // mark at 20 MiB, a run starts at 28 MiB.
    if (mDisk.bytesWritten() - mWrittenAtStart >= mSlack) Start();
}

void RasterFolderTrimmer::Wait() {
    if (!mThread) return;
    SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
}

}  // namespace engine::desktop
