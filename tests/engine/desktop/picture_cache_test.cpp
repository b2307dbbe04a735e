#include "engine/backend/desktop/picture_cache.h"

#include <gtest/gtest.h>

#include "desktop_test_support.h"
#include "engine/backend/desktop/desktop_window.h"
#include "engine/backend/desktop/raster_size.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

using engine::testing::TempAssets;

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = DesktopWindow::Open(DesktopOptions{});
        ASSERT_TRUE(window);
    }
    PictureCache MakeCache(std::size_t budget = std::size_t{64} << 20) {
        return PictureCache(window->renderer(), assets.root(), budget);
    }
    static SDL_Point TextureSize(SDL_Texture* texture) {
        SDL_Point size{};
        SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
        return size;
    }

    TempAssets assets;
    std::unique_ptr<DesktopWindow> window;
};

TEST(RasterSize, RoundsUpInStepsOfAboutAnEighth) {
    struct Case {
        float drawn;
        int want;
    };
    for (Case c :
         {Case{0.0f, 1}, Case{-5.0f, 1}, Case{7.2f, 8}, Case{100.0f, 104}, Case{101.0f, 104},
          Case{1920.0f, 1920}, Case{1000.0f, 1024}, Case{50000.0f, 4096}})
        EXPECT_EQ(RasterSize(c.drawn, 4096), c.want) << c.drawn;
}

TEST_F(PictureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndReusedThere) {
    assets.WriteSolidSvg("main_menu/nubo", "#ff0000");
    PictureCache cache = MakeCache();
    SDL_Texture* small = cache.Get("main_menu/nubo", {100, 100}).texture;
    EXPECT_EQ(cache.Get("main_menu/nubo", {101, 101}).texture, small);
    EXPECT_EQ(TextureSize(small).x, 104);
    EXPECT_EQ(cache.rasterisations(), 1);

    // A resized display draws it larger: rasterised again, sharp at the new size.
    SDL_Texture* large = cache.Get("main_menu/nubo", {400, 400}).texture;
    EXPECT_NE(large, small);
    EXPECT_EQ(TextureSize(large).x, 416);
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_FALSE(cache.Get("main_menu/nubo", {-400, 400}).placeholder) << "mirrored";
    EXPECT_EQ(cache.rasterisations(), 2);
}

TEST_F(PictureCacheTest, SvgComesBeforePngAndPngIsDecodedOnce) {
    assets.WriteSolidSvg("both", "#00ff00", 10, 10);
    assets.WriteSolidPng("both", {0, 0, 255, 255}, 16, 16);
    assets.WriteSolidPng("only_png", {0, 0, 255, 255}, 16, 8);
    PictureCache cache = MakeCache();
    EXPECT_EQ(TextureSize(cache.Get("both", {50, 50}).texture).x, 52) << "the SVG, sized";
    SDL_Texture* png = cache.Get("only_png", {50, 50}).texture;
    EXPECT_EQ(cache.Get("only_png", {500, 500}).texture, png);
    EXPECT_EQ(TextureSize(png).x, 16);
    EXPECT_EQ(TextureSize(png).y, 8);
    EXPECT_EQ(cache.rasterisations(), 2);
}

TEST_F(PictureCacheTest, MissingOrDamagedPictureWarnsOnceAndDrawsThePlaceholder) {
    assets.WriteFile("broken.svg", "this is not a picture");
    assets.WriteFile("empty.png", "");
    LogCapture capture;
    PictureCache cache = MakeCache();
    for (int frame = 0; frame < 3; ++frame) {
        cache.BeginFrame();
        for (const char* id : {"main_menu/gone", "broken", "empty"})
            EXPECT_TRUE(cache.Get(id, {100.0f + frame * 50, 100}).placeholder) << id;
    }
    ASSERT_EQ(capture.texts(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(capture.texts(LogLevel::Warning)[0],
              "Picture 'main_menu/gone' not found (no .svg or .png under " +
                  assets.root().string() + ")");
    EXPECT_NE(capture.texts(LogLevel::Warning)[1].find("Picture 'broken' cannot be read ("),
              std::string::npos);
    EXPECT_NE(capture.texts(LogLevel::Warning)[2].find("Picture 'empty' cannot be read ("),
              std::string::npos);
}

TEST_F(PictureCacheTest, LeastRecentlyDrawnRastersGoWhenTheBudgetIsFull) {
    for (const char* id : {"a", "b", "c"})
        assets.WriteSolidSvg(id, "#ffffff");
    // Room for two 104 x 104 rasters.
    PictureCache cache = MakeCache(2 * 104 * 104 * 4);
    for (const char* id : {"a", "b", "a", "c"}) {
        cache.BeginFrame();
        cache.Get(id, {100, 100});
    }
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_LE(cache.bytes(), std::size_t{2 * 104 * 104 * 4});
    long before = cache.rasterisations();
    cache.Get("a", {100, 100});
    EXPECT_EQ(cache.rasterisations(), before) << "a was drawn after b, so b went";
    cache.Get("b", {100, 100});
    EXPECT_EQ(cache.rasterisations(), before + 1);
}

TEST_F(PictureCacheTest, NewRootForgetsWhatWasLoaded) {
    assets.WriteSolidSvg("p", "#ffffff");
    PictureCache cache = MakeCache();
    EXPECT_FALSE(cache.Get("p", {10, 10}).placeholder);
    TempAssets other;
    LogCapture capture;
    cache.SetRoot(other.root());
    EXPECT_TRUE(cache.Get("p", {10, 10}).placeholder);
    EXPECT_EQ(cache.textureCount(), 0u);
}

}  // namespace
}  // namespace engine::desktop
