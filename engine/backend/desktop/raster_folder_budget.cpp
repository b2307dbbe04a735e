#include "engine/backend/desktop/raster_folder_budget.h"

#include <algorithm>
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
        if (it->path().extension() != ".raster") continue;
        std::error_code statError;
        std::uintmax_t bytes = it->file_size(statError);
        auto used = it->last_write_time(statError);
        if (statError) continue;
        files.push_back({it->path(), used, bytes});
        total += bytes;
    }
    std::sort(files.begin(), files.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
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

void RasterFolderTrimmer::Start() {
    if (mFolder.empty() || SDL_AtomicGet(&mRunning)) return;
    Wait();
    SDL_AtomicSet(&mRunning, 1);
    auto run = [](void* data) {
        auto* self = static_cast<RasterFolderTrimmer*>(data);
        KeepRasterFolderWithin(self->mFolder, self->mBudget);
        SDL_AtomicSet(&self->mRunning, 0);
        return 0;
    };
    mThread = SDL_CreateThread(run, "trim rasters", this);
    if (!mThread) SDL_AtomicSet(&mRunning, 0);
}

void RasterFolderTrimmer::Wait() {
    if (!mThread) return;
    SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
}

}  // namespace engine::desktop
