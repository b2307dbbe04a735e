#include "engine/backend/desktop/raster_disk_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "desktop_test_support.h"
#include "engine/backend/desktop/picture_source.h"

namespace engine::desktop {
namespace {

using engine::testing::TempAssets;

int FilesIn(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

TEST(RasterDiskCache, ARasterComesBackOnlyForTheSameContentAndSize) {
    TempAssets folder;
    RasterDiskCache disk(folder.root() / "cache");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 200));
    disk.Write(42, 3, 2, *surface);

    SurfacePtr back = disk.Read(42, 3, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 3);
    EXPECT_EQ(back->h, 2);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(back->pixels)[5], back->format, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{10, 20, 30, 200}));
    EXPECT_FALSE(disk.Read(43, 3, 2)) << "other content";
    EXPECT_FALSE(disk.Read(42, 4, 2)) << "another size";
    EXPECT_EQ(FilesIn(disk.folder()), 1) << "nothing left aside";

    // A file cut short (a crash while copying it in) reads as missing.
    for (const auto& entry : std::filesystem::directory_iterator(disk.folder()))
        std::filesystem::resize_file(entry.path(), 20);
    EXPECT_FALSE(disk.Read(42, 3, 2));
    EXPECT_FALSE(RasterDiskCache().Read(42, 3, 2)) << "turned off";
}

TEST(RasterDiskCache, AnEditedPictureIsRasterisedAfresh) {
    TempAssets assets;
    RasterDiskCache disk(assets.root() / "cache");
    assets.WriteSolidSvg("card", "#ff0000");
    std::string unusable;
    auto red = PictureSource::Find(assets.root(), "card", unusable);
    ASSERT_TRUE(red);
    SurfacePtr first = red->Load(50, 50, &disk);
    ASSERT_TRUE(first);
    EXPECT_EQ(FilesIn(disk.folder()), 1);
    SurfacePtr again = red->Load(50, 50, &disk);
    ASSERT_TRUE(again);
    EXPECT_EQ(FilesIn(disk.folder()), 1) << "read back, not written again";

    assets.WriteSolidSvg("card", "#0000ff");
    auto blue = PictureSource::Find(assets.root(), "card", unusable);
    SurfacePtr edited = blue->Load(50, 50, &disk);
    ASSERT_TRUE(edited);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(edited->pixels)[25 * edited->pitch / 4 + 25], edited->format,
                &r, &g, &b, &a);
    EXPECT_LT(r, 20);
    EXPECT_GT(b, 235);
    EXPECT_EQ(FilesIn(disk.folder()), 2);
}

}  // namespace
}  // namespace engine::desktop
