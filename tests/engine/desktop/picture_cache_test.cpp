#include "engine/backend/desktop/picture_cache.h"

#include <gtest/gtest.h>

#include "desktop_test_support.h"
#include "engine/backend/desktop/desktop_window.h"
#include "engine/backend/desktop/raster_size.h"
#include "engine/log/log.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace engine::desktop {
namespace {

using engine::testing::TempAssets;

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = DesktopWindow::Open(DesktopOptions{});
        ASSERT_TRUE(window);
    }
    // A frame here may wait as long as rasterising takes, so that these
    // tests see each raster in the call that asked for it.
    static constexpr PictureCache::Timing kPatient{std::chrono::seconds(60),
                                                   std::chrono::seconds(120)};
    PictureCache MakeCache(PictureCache::Budget budget = {},
                           PictureCache::Timing timing = kPatient) {
        return PictureCache(window->renderer(), assets.root(), budget, timing);
    }
    static SDL_Point Size(const PictureCache::Texture& texture) {
        return {texture.source.w, texture.source.h};
    }
    static bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
        return SDL_HasIntersection(&a, &b) == SDL_TRUE;
    }

    TempAssets assets;
    std::unique_ptr<DesktopWindow> window;
};

// Nearby sizes fall on the same step, so 100 and 101 both give 104 and can share a raster, while
// 1920 is already on a step and stays. Zero and negative sizes give 1, and 50000 is held to the
// 4096 passed as the limit.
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

TEST(RasterSize, FirstRasterAtTheDrawnSizeThenLargerOnesReusedOrStepped) {
    using Made = std::vector<RasterExtent>;
    struct Case {
        const char* name;
        Vec2 drawn;
        Made made;
        RasterExtent want;
        bool largest = false;
    };
    const Case cases[] = {
        {"first: exact", {1920, 1080}, {}, {1920, 1080}},
        {"first: whole pixels up", {1420.4f, 590}, {}, {1421, 590}},
        {"layout noise adds no pixel", {1080.004f, 1080}, {}, {1080, 1080}},
        {"a pixel short of one made", {1919, 1079}, Made{{1920, 1080}}, {1920, 1080}},
        {"a pixel over one made", {1921, 1081}, Made{{1920, 1080}}, {1920, 1080}},
        {"a zoom that shrinks", {1800, 1012}, Made{{2074, 1166}}, {2074, 1166}},
        {"the smallest that fits", {1800, 1012}, Made{{2074, 1166}, {1850, 1040}}, {1850, 1040}},
        {"too large to scale down", {800, 450}, Made{{1920, 1080}}, {832, 480}},
        {"growing: in steps", {1000, 500}, Made{{800, 400}}, {1024, 512}},
        {"a zoom's largest: exact", {1000, 500}, Made{{800, 400}}, {1000, 500}, true},
        {"beyond the largest texture", {9000, 100}, {}, {4096, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRaster(c.drawn.x, c.drawn.y, c.made, 4096, c.largest), c.want) << c.name;
}

TEST_F(PictureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndReusedThere) {
    assets.WriteSolidSvg("main_menu/nubo", "#ff0000");
    PictureCache cache = MakeCache();
    PictureCache::Texture small = cache.Get("main_menu/nubo", {100, 100});
    EXPECT_EQ(Size(small).x, 100);
    PictureCache::Texture again = cache.Get("main_menu/nubo", {101, 101});
    EXPECT_EQ(again.texture, small.texture);
    EXPECT_TRUE(SDL_RectEquals(&again.source, &small.source));
    EXPECT_EQ(cache.rasterisations(), 1);

    // A resized display draws it larger: rasterised again, sharp at the new
    // size (in steps, as its size has changed once already).
    PictureCache::Texture large = cache.Get("main_menu/nubo", {400, 400});
    EXPECT_EQ(Size(large).x, 416);
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_EQ(cache.rasterCount(), 2u);
    EXPECT_FALSE(cache.Get("main_menu/nubo", {-400, 400}).placeholder) << "mirrored";
    EXPECT_EQ(cache.rasterisations(), 2);
}

// Of a picture much larger than what shows of it, only that part and a
// margin on a grid are rasterised; a part that no longer holds what shows is
// made anew, and a window showing most of the picture gets all of it.
TEST_F(PictureCacheTest, OnlyThePartOfALargePictureThatShowsIsRasterised) {
    assets.WriteFile("wall.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                     "<rect width='200' height='100' fill='#808080'/></svg>");
    PictureCache cache = MakeCache();
    auto window = [](float left, float top, float right, float bottom) {
        return PictureWindow{left, top, right, bottom, 0.02f, 0.02f};
    };
    // 2000 x 1000 drawn, the middle 1000 x 500 showing: 40 px margins, on
    // the 64 px grid.
    PictureCache::Texture middle =
        cache.Get("wall", {2000, 1000}, false, window(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(middle.whole.x, 2000);
    EXPECT_EQ(middle.whole.y, 1000);
    EXPECT_EQ(middle.part.x, 448);
    EXPECT_EQ(middle.part.y, 192);
    EXPECT_EQ(middle.part.x + middle.part.w, 1600);
    EXPECT_EQ(middle.part.y + middle.part.h, 832);
    EXPECT_EQ(Size(middle).x, middle.part.w);
    EXPECT_EQ(Size(middle).y, middle.part.h);
    EXPECT_EQ(cache.bytes(), static_cast<std::size_t>(middle.part.w) * middle.part.h * 4);
    // A move within the margin finds the same part; one beyond it makes another.
    cache.Get("wall", {2000, 1000}, false, window(0.26f, 0.25f, 0.76f, 0.75f));
    EXPECT_EQ(cache.rasterisations(), 1);
    PictureCache::Texture moved =
        cache.Get("wall", {2000, 1000}, false, window(0.45f, 0.25f, 0.95f, 0.75f));
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_GT(moved.part.x, middle.part.x);
    // Most of it showing: all of it.
    PictureCache::Texture most =
        cache.Get("wall", {2000, 1000}, false, window(0.05f, 0.05f, 0.95f, 0.95f));
    EXPECT_EQ(most.part.w, 0);
    EXPECT_EQ(Size(most).x, 2000);
    EXPECT_EQ(Size(most).y, 1000);
}

TEST_F(PictureCacheTest, SmallPicturesShareAnAtlasPageAndLargeOnesHaveTheirOwn) {
    for (const char* id : {"a", "b", "big"})
        assets.WriteSolidSvg(id, "#ffffff");
    PictureCache cache = MakeCache();
    PictureCache::Texture a = cache.Get("a", {100, 100});
    PictureCache::Texture b = cache.Get("b", {200, 200});
    PictureCache::Texture big = cache.Get("big", {1000, 1000});
    EXPECT_EQ(a.texture, b.texture) << "one texture, so the renderer can batch them";
    EXPECT_FALSE(Overlap(a.source, b.source));
    EXPECT_NE(big.texture, a.texture);
    EXPECT_EQ(Size(big).x, 1000);
}

TEST_F(PictureCacheTest, SvgComesBeforePngAndPngIsDecodedOnce) {
    assets.WriteSolidSvg("both", "#00ff00", 10, 10);
    assets.WriteSolidPng("both", {0, 0, 255, 255}, 16, 16);
    assets.WriteSolidPng("only_png", {0, 0, 255, 255}, 16, 8);
    PictureCache cache = MakeCache();
    EXPECT_EQ(Size(cache.Get("both", {50, 50})).x, 50) << "the SVG, sized";
    PictureCache::Texture png = cache.Get("only_png", {50, 50});
    PictureCache::Texture drawnLarger = cache.Get("only_png", {480, 480});
    EXPECT_TRUE(SDL_RectEquals(&drawnLarger.source, &png.source));
    EXPECT_EQ(Size(png).x, 16);
    EXPECT_EQ(Size(png).y, 8);
    EXPECT_EQ(cache.rasterisations(), 2);
}

TEST_F(PictureCacheTest, MissingOrDamagedPictureWarnsOnceAndDrawsThePlaceholder) {
    assets.WriteFile("broken.svg", "this is not a picture");
    assets.WriteFile("empty.png", "");
    LogCapture capture;
    PictureCache cache = MakeCache();
    // The width grows from 100 to 150 to 200, so each frame asks for a new size. The warning must
    // therefore be remembered per picture and not per size, or nine would be logged.
    for (int frame = 0; frame < 3; ++frame) {
        cache.BeginFrame();
        for (const char* id : {"main_menu/gone", "broken", "empty"})
            EXPECT_TRUE(cache.Get(id, {100.0f + frame * 50, 100}).placeholder) << id;
    }
    // Fatal on a wrong count, because the checks below index the list. They also rely on the
    // warnings coming in the order of the requests.
    ASSERT_EQ(capture.texts(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(capture.texts(LogLevel::Warning)[0],
              "Picture 'main_menu/gone' not found (no .svg or .png under " +
                  assets.root().string() + ")");
    EXPECT_NE(capture.texts(LogLevel::Warning)[1].find("Picture 'broken' cannot be read ("),
              std::string::npos);
    EXPECT_NE(capture.texts(LogLevel::Warning)[2].find("Picture 'empty' cannot be read ("),
              std::string::npos);
}

TEST_F(PictureCacheTest, PrefetchRasterisesAFramesNewPicturesTogether) {
    for (const char* id : {"a", "b", "big"})
        assets.WriteSolidSvg(id, "#ffffff");
    assets.WriteFile("broken.svg", "not a picture");
    LogCapture capture;
    PictureCache cache = MakeCache();
    // The batch mixes an exact repeat, one picture at two sizes, an unreadable file and a missing
    // one. The repeat of a is merged, and gone has no file to rasterise, so neither adds to the
    // counter.
    cache.Prefetch({{"a", {100, 100}},
                    {"a", {100, 100}},
                    {"a", {300, 300}},
                    {"b", {50, 50}},
                    {"big", {1500, 800}},
                    {"broken", {100, 100}},
                    {"broken", {200, 200}},
                    {"gone", {100, 100}}});
    // a twice, b, big, and broken at two sizes: the second finds it unreadable.
    EXPECT_EQ(cache.rasterisations(), 6);
    // a at two sizes, b and big; the failed tries at broken leave no raster behind.
    EXPECT_EQ(cache.rasterCount(), 4u);
    for (auto [id, size] :
         {std::pair{"a", Vec2{100, 100}}, {"a", {300, 300}}, {"b", {50, 50}}, {"big", {1500, 800}}})
        EXPECT_FALSE(cache.Get(id, size).placeholder) << id;
    EXPECT_TRUE(cache.Get("broken", {100, 100}).placeholder);
    EXPECT_EQ(cache.rasterisations(), 6) << "all were ready";
    EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 2u) << "gone and broken, once each";
}

TEST_F(PictureCacheTest, LeastRecentlyDrawnLargeRastersGoWhenTheBudgetIsFull) {
    for (const char* id : {"a", "b", "c"})
        assets.WriteSolidSvg(id, "#ffffff");
    // Room for two 640 x 640 rasters of their own.
    constexpr std::size_t kRaster = 640 * 640 * 4;
    // The budget is one atlas page and the bytes of two large rasters. A request for 600 is
    // rounded up to 640, which is where the size of kRaster comes from.
    PictureCache cache = MakeCache({1, 2 * kRaster});
    // The second draw of a makes b the one unused for longest, so c pushes b out. Dropping by
    // order of creation would remove a instead. Each draw has its own frame, which gives the uses
    // distinct ages.
    for (const char* id : {"a", "b", "a", "c"}) {
        cache.BeginFrame();
        cache.Get(id, {600, 600});
    }
    EXPECT_EQ(cache.rasterCount(), 2u);
    long before = cache.rasterisations();
    cache.Get("a", {600, 600});
    EXPECT_EQ(cache.rasterisations(), before) << "a was drawn after b, so b went";
    // b has to be made again, which proves that it was the one dropped.
    cache.Get("b", {600, 600});
    EXPECT_EQ(cache.rasterisations(), before + 1);
}

TEST_F(PictureCacheTest, FullAtlasDropsItsStalestPage) {
    // 480 x 480 pictures (482 with their border): 16 fill a 2048 page.
    for (int i = 0; i < 17; ++i)
        assets.WriteSolidSvg(testing::Numbered("p", i), "#ffffff");
    // One atlas page and no bytes for large rasters, so the seventeenth picture finds room only if
    // the page is emptied.
    PictureCache cache = MakeCache({1, 0});
    cache.BeginFrame();
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(cache.Get(testing::Numbered("p", i), {480, 480}).placeholder);
    EXPECT_EQ(cache.rasterCount(), 16u);
    // With a new frame begun, the sixteen pictures on the page were last used in an earlier one,
    // which makes the page stale.
    cache.BeginFrame();
    PictureCache::Texture late = cache.Get("p16", {480, 480});
    EXPECT_FALSE(late.placeholder);
    EXPECT_EQ(cache.rasterCount(), 1u) << "the page was emptied for it";
    EXPECT_EQ(cache.bytes(), TextureAtlas::kPageBytes);
    PictureCache::Texture first = cache.Get("p0", {480, 480});
    // Sixteen at first, then p16, then p0 again because it went with its page. It now shares the
    // emptied page with p16, so their rectangles must not overlap.
    EXPECT_EQ(cache.rasterisations(), 18);
    EXPECT_FALSE(Overlap(first.source, late.source));
}

// At a screen change what the screen before last drew goes; what was drawn
// since stays, textures of their own and atlas pages alike.
TEST_F(PictureCacheTest, RastersNotDrawnSinceAFrameGo) {
    for (const char* id : {"old_wall", "wall"})
        assets.WriteSolidSvg(id, "#ffffff", 120, 70);
    for (const char* id : {"old_icon", "icon"})
        assets.WriteSolidSvg(id, "#ffffff");
    PictureCache cache = MakeCache();
    cache.BeginFrame();
    cache.Get("old_wall", {1200, 700});
    cache.Get("old_icon", {40, 40});
    std::uint64_t change = cache.frame() + 1;
    cache.BeginFrame();
    cache.Get("wall", {1200, 700});
    cache.Get("icon", {40, 40});
    std::size_t bytes = cache.bytes();
    cache.DropNotDrawnSince(change);
    EXPECT_EQ(cache.rasterCount(), 3u) << "the icons share a page that was drawn from";
    EXPECT_EQ(cache.bytes(), bytes - 1200 * 700 * 4);
    long before = cache.rasterisations();
    for (const char* id : {"wall", "icon", "old_icon"})
        cache.Get(id, {id[0] == 'w' ? 1200.0f : 40.0f, id[0] == 'w' ? 700.0f : 40.0f});
    EXPECT_EQ(cache.rasterisations(), before);
    cache.Get("old_wall", {1200, 700});
    EXPECT_EQ(cache.rasterisations(), before + 1) << "rasterised afresh";

    // A page none of whose pictures was drawn since is emptied, its texture
    // let go, and made again for the next small picture.
    cache.BeginFrame();
    std::uint64_t later = cache.frame() + 1;
    cache.BeginFrame();
    cache.Get("wall", {1200, 700});
    cache.DropNotDrawnSince(later);
    EXPECT_EQ(cache.rasterCount(), 1u);
    EXPECT_EQ(cache.bytes(), std::size_t{1200} * 700 * 4);
    PictureCache::Texture icon = cache.Get("icon", {40, 40});
    EXPECT_FALSE(icon.placeholder);
    EXPECT_NE(icon.texture, nullptr);
    EXPECT_EQ(cache.bytes(), std::size_t{1200} * 700 * 4 + TextureAtlas::kPageBytes);
}

// A zoom goes through sizes: a size it left, not drawn for half a second
// while a newer one of the picture was, goes; the one drawn stays. A size
// made ahead for a shot to come stays until the shot begins, and a
// picture's only raster stays however long it was not drawn.
TEST_F(PictureCacheTest, RastersAZoomLeftBehindGo) {
    assets.WriteSolidSvg("zoomed", "#ffffff");
    assets.WriteSolidSvg("idle", "#ffffff");
    PictureCache cache = MakeCache();
    auto frames = [&](std::uint64_t count, float side) {
        for (std::uint64_t i = 0; i < count; ++i) {
            cache.BeginFrame();
            cache.Get("zoomed", {side, side}, true);
        }
    };
    auto square = [](std::size_t side) { return side * side * 4; };
    cache.BeginFrame();
    cache.Get("idle", {700, 700});
    const std::uint64_t step = PictureCache::kSupersededFrames / 4;
    for (float side : {600.0f, 900.0f, 1200.0f})
        frames(step, side);
    EXPECT_EQ(cache.rasterCount(), 4u) << "each step kept for now";
    EXPECT_EQ(cache.bytes(), square(700) + square(600) + square(900) + square(1200));

    frames(PictureCache::kSupersededFrames + 10, 1200);
    EXPECT_EQ(cache.rasterCount(), 2u) << "the zoom's last step and the idle picture";
    EXPECT_EQ(cache.bytes(), square(700) + square(1200));
    long before = cache.rasterisations();
    cache.Get("zoomed", {1200, 1200}, true);
    cache.Get("idle", {700, 700});
    EXPECT_EQ(cache.rasterisations(), before);

    cache.ReadyAhead({{"zoomed", {1500, 1500}, true}});
    cache.FinishRasterising();
    frames(PictureCache::kSupersededFrames + 10, 1200);
    cache.Get("zoomed", {1500, 1500}, true);
    EXPECT_EQ(cache.rasterisations(), before + 1) << "made ahead and kept for its shot";
    frames(PictureCache::kAheadKeptFrames + 10, 1200);
    EXPECT_EQ(cache.rasterCount(), 2u) << "not drawn since its grace ended";

    // Small pictures share atlas pages, which go only as a whole.
    assets.WriteSolidSvg("icon", "#ffffff");
    for (float side : {40.0f, 80.0f})
        for (int i = 0; i < 3; ++i) {
            cache.BeginFrame();
            cache.Get("icon", {side, side});
        }
    for (std::uint64_t i = 0; i < PictureCache::kSupersededFrames + 10; ++i) {
        cache.BeginFrame();
        cache.Get("icon", {80, 80});
    }
    EXPECT_EQ(cache.rasterCount(), 4u);
}

// After a screen change the frames of a fade draw what was there; the first
// that needs new pictures keeps only what it draws before making them.
TEST_F(PictureCacheTest, FirstFrameWithNewPicturesAfterAChangeKeepsOnlyWhatItDraws) {
    for (const char* id : {"old_wall", "wall", "next_wall"})
        assets.WriteSolidSvg(id, "#ffffff", 120, 70);
    for (const char* id : {"old_icon", "icon", "next_icon"})
        assets.WriteSolidSvg(id, "#ffffff");
    PictureCache cache = MakeCache();
    cache.Prefetch({{"old_wall", {1200, 700}}, {"old_icon", {40, 40}}, {"icon", {40, 40}}});
    ASSERT_EQ(cache.rasterCount(), 3u);
    cache.DropOthersAtNextNewPictures();
    cache.Prefetch({{"old_wall", {1200, 700}}});
    EXPECT_EQ(cache.rasterCount(), 3u) << "a fade's frame needs nothing new: nothing goes";
    cache.Prefetch({{"wall", {1200, 700}}, {"icon", {40, 40}}, {"next_icon", {40, 40}}});
    EXPECT_EQ(cache.rasterCount(), 3u) << "wall, icon, next_icon";
    EXPECT_EQ(cache.bytes(), std::size_t{1200} * 700 * 4 + TextureAtlas::kPageBytes);
    long before = cache.rasterisations();
    cache.Prefetch({{"wall", {1200, 700}}, {"next_wall", {1200, 700}}, {"old_wall", {1200, 700}}});
    EXPECT_EQ(cache.rasterCount(), 5u) << "once only: disarmed";
    EXPECT_EQ(cache.rasterisations(), before + 2);
}

TEST_F(PictureCacheTest, NewRootForgetsWhatWasLoaded) {
    assets.WriteSolidSvg("p", "#ffffff");
    PictureCache cache = MakeCache();
    EXPECT_FALSE(cache.Get("p", {10, 10}).placeholder);
    TempAssets other;
    LogCapture capture;
    // The new folder is empty, so a raster kept from the old root would show up as a real picture
    // here. The placeholder does not count as a raster.
    cache.SetRoot(other.root());
    EXPECT_TRUE(cache.Get("p", {10, 10}).placeholder);
    EXPECT_EQ(cache.rasterCount(), 0u);
}

// A large picture without a see-through pixel (a background) is marked opaque,
// so it is copied without blending and hides what lies under it.
TEST_F(PictureCacheTest, LargePicturesWithoutSeeThroughPixelsAreOpaque) {
    assets.WriteSolidSvg("wall", "#ffe6d3", 192, 108);
    assets.WriteFile("circle.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<circle cx='50' cy='50' r='50' fill='#ff0000'/></svg>");
    PictureCache cache = MakeCache();
    EXPECT_TRUE(cache.Get("wall", {1920, 1080}).opaque);
    EXPECT_FALSE(cache.Get("circle", {1000, 1000}).opaque) << "transparent corners";
    // Opacity belongs to the raster returned and not to the picture: the same wall that is opaque
    // at full size is not marked so when drawn small.
    EXPECT_FALSE(cache.Get("wall", {40, 20}).opaque) << "on a shared atlas page";
}

// A picture that takes seconds to rasterise holds no frame: the frames go on
// without it, the other pictures come, and it is drawn once it is ready.
TEST_F(PictureCacheTest, ASlowPictureIsDrawnWhenReadyWithoutHoldingTheFrames) {
    assets.WriteTangledSvg("tangle", 3000);
    assets.WriteSolidSvg("quick", "#ffffff");
    PictureCache cache = MakeCache({}, {std::chrono::milliseconds(0), std::chrono::seconds(120)});
    cache.BeginFrame();
    PictureCache::Texture first = cache.Get("tangle", {1920, 1080});
    EXPECT_FALSE(first.texture) << "drawn without it for now";
    EXPECT_FALSE(first.placeholder) << "not damaged, only not ready";
    EXPECT_EQ(cache.rastersUnderWay(), 1u);
    // The quick one is done at one of the next frames while the tangle still runs.
    bool quickCame = false;
    for (int frame = 0; frame < 2000 && !quickCame; ++frame) {
        cache.BeginFrame();
        quickCame = cache.Get("quick", {100, 100}).texture != nullptr;
        if (!quickCame) SDL_Delay(1);
    }
    EXPECT_TRUE(quickCame);
    EXPECT_FALSE(cache.Get("tangle", {1920, 1080}).texture) << "still rasterising";
    cache.FinishRasterising();
    cache.BeginFrame();
    PictureCache::Texture ready = cache.Get("tangle", {1920, 1080});
    EXPECT_TRUE(ready.texture);
    EXPECT_FALSE(ready.placeholder);

    // Drawn smaller, it stands in at its old size until the new raster is ready.
    PictureCache::Texture resized = cache.Get("tangle", {960, 540});
    EXPECT_EQ(resized.texture, ready.texture);
    EXPECT_EQ(Size(resized).x, Size(ready).x);
    EXPECT_EQ(cache.rastersUnderWay(), 1u);
}

// Past the give-up time the picture is dropped with a warning naming it and
// drawn as damaged; the worker it held is replaced, so later pictures come.
// A zoom that shrinks from its first frame (a view coming in close and
// settling) while its first raster is still being made: the frames after
// wait for that one, a little larger, instead of starting one each.
TEST_F(PictureCacheTest, AShrinkingZoomWaitsForTheRasterOnItsWay) {
    assets.WriteTangledSvg("tangle", 3000);
    PictureCache cache = MakeCache({}, {std::chrono::milliseconds(0), std::chrono::seconds(120)});
    for (float scale = 1.15f; scale > 1.0f; scale -= 0.02f) {
        cache.BeginFrame();
        cache.Get("tangle", Vec2{1000, 500} * scale);
        EXPECT_EQ(cache.rastersUnderWay(), 1u) << "at " << scale;
    }
    cache.FinishRasterising();
    cache.BeginFrame();
    PictureCache::Texture settled = cache.Get("tangle", {1000, 500});
    ASSERT_TRUE(settled.texture);
    PictureCache::Texture closest = cache.Get("tangle", Vec2{1000, 500} * 1.15f);
    EXPECT_EQ(Size(settled).x, Size(closest).x) << "the first raster, scaled down";
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_EQ(cache.rastersUnderWay(), 0u);
}

TEST_F(PictureCacheTest, APictureOverTheTimeBudgetIsGivenUpWithAWarning) {
    assets.WriteTangledSvg("tangle", 4000);
    assets.WriteSolidSvg("later", "#ffffff");
    LogCapture capture;
    PictureCache cache =
        MakeCache({}, {std::chrono::milliseconds(0), std::chrono::milliseconds(30)});
    cache.BeginFrame();
    EXPECT_FALSE(cache.Get("tangle", {1920, 1080}).texture);
    bool givenUp = false;
    for (int frame = 0; frame < 3000 && !givenUp; ++frame) {
        SDL_Delay(1);
        cache.BeginFrame();
        givenUp = cache.Get("tangle", {1920, 1080}).placeholder;
    }
    ASSERT_TRUE(givenUp);
    ASSERT_EQ(capture.texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(capture.texts(LogLevel::Warning)[0].find(
                  "Picture 'tangle' is given up after 30 ms of rasterising"),
              std::string::npos)
        << capture.texts(LogLevel::Warning)[0];
    EXPECT_EQ(cache.rastersUnderWay(), 0u);
    cache.SetTiming({std::chrono::seconds(60), std::chrono::seconds(120)});
    EXPECT_FALSE(cache.Get("later", {100, 100}).placeholder);
    EXPECT_TRUE(cache.Get("tangle", {100, 100}).placeholder) << "stays given up";
    EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 1u) << "said once";
}

// Pictures larger than the game ever draws are refused unread, as damaged.
TEST_F(PictureCacheTest, PicturesOverTheSizeLimitAreRefusedAsDamaged) {
    assets.WriteFile("huge.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                     "<!--" +
                         std::string(PictureSource::kMostSvgBytes, ' ') + "--></svg>");
    // A PNG header claiming 100000 x 10 pixels (the decoder would try).
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x0a", 24);
    png += std::string(64, '\0');
    assets.WriteFile("wide.png", png);
    LogCapture capture;
    PictureCache cache = MakeCache();
    EXPECT_TRUE(cache.Get("huge", {100, 100}).placeholder);
    EXPECT_TRUE(cache.Get("wide", {100, 100}).placeholder);
    EXPECT_EQ(cache.rasterisations(), 0) << "refused before rasterising";
    const std::vector<std::string> warnings = capture.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Picture 'huge' cannot be read ("), std::string::npos);
    EXPECT_NE(warnings[0].find("bytes, more than the 524288 a picture may have)"),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("100000 x 10 pixels, more than the 8192 a side may have)"),
              std::string::npos)
        << warnings[1];
}

// A picture that is there but may not be read says so, not "not found". As
// root every file is readable, so the check runs as nobody in a child.
TEST_F(PictureCacheTest, APictureThatCannotBeOpenedSaysWhy) {
    assets.WriteSolidSvg("locked", "#ffffff");
    std::filesystem::permissions(assets.root() / "locked.svg", std::filesystem::perms::none);
    std::filesystem::permissions(assets.root(), std::filesystem::perms::all);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::string why;
            bool found = PictureSource::Find(assets.root(), "locked", why).has_value();
            std::fprintf(stderr, "%s\n", why.c_str());
            _exit(!found && why == (assets.root() / "locked.svg").string() + ": Permission denied"
                      ? 0
                      : 1);
        },
        ::testing::ExitedWithCode(0), "Permission denied");
}

// Drawn at a size that is no whole multiple of its own, a background covers
// its last column or row in part, or the rasteriser's rounding adds an empty
// one: still opaque, and no larger than asked.
TEST_F(PictureCacheTest, BackgroundsAtAnyScaleStayOpaqueAndFillTheAskedSize) {
    assets.WriteSolidSvg("road", "#506070", 2600, 1080);
    assets.WriteSolidSvg("square", "#506070", 100, 100);
    struct Case {
        const char* id;
        Vec2 drawn;
        SDL_Point size;
    };
    for (Case c :
         {Case{"road", {1421, 590}, {1421, 590}}, Case{"road", {2600, 1080}, {2600, 1080}},
          Case{"square", {600, 600}, {600, 600}}, Case{"square", {535, 535}, {535, 535}}}) {
        PictureCache cache = MakeCache();
        PictureCache::Texture texture = cache.Get(c.id, c.drawn);
        EXPECT_TRUE(texture.opaque) << c.id << " " << c.drawn.x;
        EXPECT_EQ(Size(texture).x, c.size.x) << c.id << " " << c.drawn.x;
        EXPECT_EQ(Size(texture).y, c.size.y) << c.id << " " << c.drawn.x;
    }
}

}  // namespace
}  // namespace engine::desktop
