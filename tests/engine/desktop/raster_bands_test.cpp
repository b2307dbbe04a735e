#include "engine/backend/desktop/raster_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop_test_support.h"
#include "engine/backend/desktop/picture_source.h"
#include "engine/backend/desktop/raster_disk_cache.h"

namespace engine::desktop {
namespace {

using engine::testing::ChannelGap;
using engine::testing::SurfacePixel;
using engine::testing::TempAssets;

TEST(RasterBands, OnlyLargeRastersAreSplitAndNeverPastHalfTheCores) {
    struct Case {
        const char* name;
        int width, height;
        unsigned cores;
        int least, most;
    };
    const Case cases[] = {
        {"a sprite", 300, 300, 16, 1, 1},
        {"a background", 2400, 1440, 16, 4, 8},
        {"a zoom at the largest raster", 4096, 4096, 64, 8, 8},
        {"a background on two cores", 2400, 1440, 2, 1, 1},
        {"a background on six cores", 2400, 1440, 6, 3, 3},
        {"a long thin strip", 20000, 60, 16, 1, 1},
        {"nothing", 0, 0, 16, 1, 1},
    };
    for (const Case& c : cases) {
        int bands = RasterBandCount(c.width, c.height, c.cores);
        EXPECT_GE(bands, c.least) << c.name;
        EXPECT_LE(bands, c.most) << c.name;
    }
}

// Each band painted by its own rasterise call, from its own top row: the
// joined raster has every band at its place, each row once.
TEST(RasterBands, BandsAreJoinedTopToBottomInTheirPlaces) {
    const SDL_Rect area{5, 30, 7, 23};
    std::atomic<int> calls = 0;
    SurfacePtr joined = RasteriseInBands(area, 4, [&](SDL_Rect band) {
        ++calls;
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, band.w, band.h, 32, SDL_PIXELFORMAT_ABGR8888));
        for (int y = 0; y < band.h; ++y)
            for (int x = 0; x < band.w; ++x)
                *reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch + x * 4) =
                    static_cast<std::uint32_t>((band.y + y) << 8 | (band.x + x));
        return surface;
    });
    ASSERT_TRUE(joined);
    EXPECT_EQ(calls, 4);
    ASSERT_EQ(joined->w, area.w);
    ASSERT_EQ(joined->h, area.h);
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x)
            ASSERT_EQ(SurfacePixel(*joined, x, y),
                      static_cast<std::uint32_t>((area.y + y) << 8 | (area.x + x)))
                << x << "," << y;
}

TEST(RasterBands, ABandThatFailsOrMissesItsSizeFailsTheRaster) {
    auto make = [](int failing, int shortBy) {
        return RasteriseInBands({0, 0, 10, 40}, 4, [=](SDL_Rect band) -> SurfacePtr {
            if (band.y == failing) return nullptr;
            return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(
                0, band.w, band.h - (band.y == 20 ? shortBy : 0), 32, SDL_PIXELFORMAT_ABGR8888));
        });
    };
    EXPECT_TRUE(make(-1, 0));
    EXPECT_FALSE(make(10, 0)) << "a band with no raster";
    EXPECT_FALSE(make(-1, 1)) << "a band a row short";
}

// Diagonals, a circle and a gradient over the whole canvas, large enough to
// be made in bands.
std::string LargePicture(bool fillsToTheEdge) {
    return std::string(
               "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='500' "
               "viewBox='0 0 800 500'>"
               "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'>"
               "<stop offset='0' stop-color='#204080'/>"
               "<stop offset='1' stop-color='#f0c060'/></linearGradient></defs>") +
           (fillsToTheEdge ? "<rect width='800' height='500' fill='url(#g)'/>"
                           : "<rect width='700' height='400' fill='url(#g)'/>") +
           "<circle cx='400' cy='250' r='180.3' fill='#c03030' stroke='#102010' "
           "stroke-width='7'/><path d='M0 480 L800 10' stroke='#ffffff' stroke-width='9'/></svg>";
}

// The rasteriser's own raster of the whole picture, in one piece.
SurfacePtr InOnePiece(const std::string& svg, int width, int height) {
    SDL_RWops* data = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(data, width, height));
    SDL_FreeRW(data);
    return surface;
}

// Made in bands, a large picture is the size it always was and its pixels
// those of one raster, but for the smoothing of an edge here and there.
TEST(RasterBands, ALargePictureInBandsLooksAsMadeWhole) {
    const int width = 1600, height = 1000;
    ASSERT_GT(RasterBandCount(width, height, 16), 1);
    TempAssets assets;
    assets.WriteFile("big.svg", LargePicture(true));
    std::string why;
    auto source = PictureSource::Find(assets.root(), "big", why);
    ASSERT_TRUE(source) << why;
    SurfacePtr banded = source->Load(width, height);
    SurfacePtr whole = InOnePiece(LargePicture(true), width, height);
    ASSERT_TRUE(banded);
    ASSERT_TRUE(whole);
    EXPECT_EQ(banded->w, width);
    EXPECT_EQ(banded->h, height);
    int shaded = 0, moved = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int gap = ChannelGap(SurfacePixel(*banded, x, y), SurfacePixel(*whole, x, y));
            shaded += gap > 2 ? 1 : 0;
            moved += gap > 64 ? 1 : 0;
        }
    // A thin slanted line may land a fraction of a pixel over in a band; a
    // band a row out of place would differ along every edge in it.
    EXPECT_LE(shaded, width * height / 100);
    EXPECT_LE(moved, width * height / 500);
}

// A picture whose last column and row are empty loses them when made whole;
// it still does when large.
TEST(RasterBands, ALargePictureWithEmptyEdgesKeepsItsTrimmedSize) {
    TempAssets assets;
    assets.WriteFile("edge.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='500'>"
                     "<rect width='799.4' height='499.4' fill='#336699'/></svg>");
    std::string why;
    auto source = PictureSource::Find(assets.root(), "edge", why);
    ASSERT_TRUE(source) << why;
    SurfacePtr raster = source->Load(1600, 1000);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->w, 1599);
    EXPECT_EQ(raster->h, 999);
}

// What is made in bands is kept whole in the disk cache, not band by band,
// and read back as it was made.
TEST(RasterBands, ALargeRasterIsKeptWhole) {
    TempAssets assets;
    assets.WriteFile("big.svg", LargePicture(true));
    RasterDiskCache disk(assets.root() / "kept");
    std::string why;
    auto source = PictureSource::Find(assets.root(), "big", why);
    ASSERT_TRUE(source) << why;
    SurfacePtr made = source->Load(1600, 1000, &disk);
    ASSERT_TRUE(made);
    SurfacePtr kept = disk.Read(RasterDiskCache::Hash(LargePicture(true)), 1600, 1000);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->w, made->w);
    ASSERT_EQ(kept->h, made->h);
    for (int y = 0; y < made->h; ++y)
        for (int x = 0; x < made->w; ++x)
            ASSERT_EQ(SurfacePixel(*kept, x, y), SurfacePixel(*made, x, y)) << x << "," << y;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.root() / "kept"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace engine::desktop
