#include "engine/backend/desktop/raster_folder_budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "desktop_test_support.h"
#include "engine/backend/desktop/raster_disk_cache.h"

namespace engine::desktop {
namespace {

using engine::testing::TempAssets;
using namespace std::chrono_literals;

// A file of `bytes` bytes last used `age` ago.
void WriteAged(const std::filesystem::path& file, std::size_t bytes,
               std::filesystem::file_time_type::duration age) {
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

TEST(RasterFolderBudget, LeastRecentlyUsedRastersGoFirstAndNothingElse) {
    TempAssets folder;
    const std::filesystem::path root = folder.root();
    WriteAged(root / "notes.txt", 5000, 400s);
    WriteAged(root / "a.raster", 1000, 300s);
    WriteAged(root / "b.raster", 1000, 200s);
    WriteAged(root / "c.raster", 1000, 100s);

    EXPECT_EQ(KeepRasterFolderWithin(root, 3000), 3000u) << "within: nothing goes";
    EXPECT_EQ(KeepRasterFolderWithin(root, 2500), 2000u);
    EXPECT_FALSE(std::filesystem::exists(root / "a.raster"));
    EXPECT_TRUE(std::filesystem::exists(root / "notes.txt")) << "not a raster";

    MarkRasterUsed(root / "b.raster");
    EXPECT_EQ(KeepRasterFolderWithin(root, 1000), 1000u);
    EXPECT_TRUE(std::filesystem::exists(root / "b.raster")) << "used last";
    EXPECT_FALSE(std::filesystem::exists(root / "c.raster"));

    EXPECT_EQ(KeepRasterFolderWithin(root / "missing", 0), 0u);
}

// A writer that ended mid-write leaves its aside file: it goes once old, and
// one still being written stays.
TEST(RasterFolderBudget, LeftoverHalfWrittenFilesGoOnceOld) {
    TempAssets folder;
    const std::filesystem::path root = folder.root();
    WriteAged(root / "a.raster.12-3.part", 1000, 120s);
    WriteAged(root / "b.raster.12-4.part", 1000, 1s);
    EXPECT_EQ(KeepRasterFolderWithin(root, 1u << 20), 0u) << "not counted as rasters";
    EXPECT_FALSE(std::filesystem::exists(root / "a.raster.12-3.part"));
    EXPECT_TRUE(std::filesystem::exists(root / "b.raster.12-4.part"));
}

std::uintmax_t RasterBytesIn(const std::filesystem::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".raster") total += entry.file_size();
    return total;
}

// Between screen changes, writing as much as the slack since the last run
// starts a run of its own; less waits for the next one.
TEST(RasterFolderBudget, WritingPastTheSlackTrimsTheFolder) {
    TempAssets folder;
    RasterDiskCache disk(folder.root() / "cache");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    disk.Write(1, 16, 16, *surface);
    const std::uintmax_t one = disk.bytesWritten();
    ASSERT_EQ(one, RasterBytesIn(disk.folder())) << "counts what lands on disk";

    RasterFolderTrimmer trimmer(disk, one, 2 * one);
    auto writeAndTick = [&](std::uint64_t hash, const RasterDiskCache& writer) {
        writer.Write(hash, 16, 16, *surface);
        trimmer.StartIfGrown();
        trimmer.Wait();
        return RasterBytesIn(disk.folder());
    };
    EXPECT_EQ(writeAndTick(2, disk), 2 * one) << "short of the slack: no run";
    // A copy (a raster worker's) counts in the same total.
    RasterDiskCache copy = disk;
    EXPECT_EQ(writeAndTick(3, copy), one) << "the slack was reached";
    EXPECT_EQ(writeAndTick(4, disk), 2 * one);

    // A run started at a screen change counts as the last one too.
    EXPECT_TRUE(trimmer.Start());
    trimmer.Wait();
    EXPECT_EQ(writeAndTick(5, disk), 2 * one);
    EXPECT_EQ(writeAndTick(6, disk), one);
}

// Read back, a raster counts as used: an old one the game still draws stays.
TEST(RasterFolderBudget, ARasterReadBackOutlivesNewerOnes) {
    TempAssets folder;
    RasterDiskCache disk(folder.root() / "cache");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    for (std::uint64_t hash : {1, 2, 3})
        disk.Write(hash, 16, 16, *surface);
    std::uintmax_t one = 0;
    int age = 300;
    for (const auto& entry : std::filesystem::directory_iterator(disk.folder())) {
        one = entry.file_size();
        std::filesystem::last_write_time(
            entry.path(),
            std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
        age -= 100;
    }
    // Whichever is oldest, reading hash 1 makes it the newest.
    ASSERT_TRUE(disk.Read(1, 16, 16));
    RasterFolderTrimmer trimmer(disk, one);
    trimmer.Start();
    trimmer.Wait();
    EXPECT_TRUE(disk.Read(1, 16, 16));
    EXPECT_FALSE(disk.Read(2, 16, 16));
    EXPECT_FALSE(disk.Read(3, 16, 16));
}

}  // namespace
}  // namespace engine::desktop
