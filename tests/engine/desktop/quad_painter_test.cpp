/*
 * Checks a quad renderer by the pixels it leaves and by the work it counts. The tests describe
 * rectangles as quads, paint them through a helper that clears the display, draws and captures it,
 * then sample points just inside and just outside the expected edges. Painter and picture cache
 * share the window's renderer and live as long as one test, so rasters and counters carry over
 * from one painted frame to the next within it. Tests about cost therefore compare counters before
 * and after, or rely on the cache starting empty, while the others look at colours alone.
 */
#include "engine/backend/desktop/quad_painter.h"

#include <gtest/gtest.h>

#include "desktop_test_support.h"
#include "engine/backend/desktop/desktop_window.h"
#include "engine/backend/desktop/frame_capture.h"
#include "engine/backend/desktop/picture_cache.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

using engine::testing::Describe;
using engine::testing::Near;
using engine::testing::TempAssets;

// Draws quads on a black 320 x 180 offscreen display and reads it back.
class QuadPainterTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so the tests use the window, cache and
    // painter without checking them again.
    void SetUp() override {
        DesktopOptions options;
        // The tests' coordinates are written for this size: {160, 90} is the centre of the
        // display, and x = 319, y = 179 its last pixel. Another size would shift what counts as
        // off the display.
        options.windowWidth = 320;
        options.windowHeight = 180;
        window = DesktopWindow::Open(options);
        ASSERT_TRUE(window);
        // Left half red, right half blue: shows mirroring and rotation.
        assets.WriteFile("halves.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
                         "<rect width='50' height='50' fill='#ff0000'/>"
                         "<rect x='50' width='50' height='50' fill='#0000ff'/></svg>");
        assets.WriteSolidSvg("white", "#ffffff");
        // Patient: each picture is there in the frame that asks for it.
        pictures = std::make_unique<PictureCache>(
            window->renderer(), assets.root(), PictureCache::Budget{},
            PictureTiming{std::chrono::seconds(60), std::chrono::seconds(120)});
        painter = std::make_unique<QuadPainter>(window->renderer(), *pictures);
    }
    // The clear makes a pixel that no quad covers read as 0, 0, 0, which the tests use as "nothing
    // drawn here". It leaves the picture cache alone, so a second call can reuse the rasters of
    // the first.
    FrameImage Paint(const std::vector<PictureQuad>& quads) {
        SDL_SetRenderDrawColor(window->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window->renderer());
        painter->BeginFrame(window->pixelSize());
        for (const PictureQuad& quad : quads)
            painter->Draw(quad);
        // Read back before anything is presented, as SDL does not keep the back buffer's contents
        // after a present.
        return CaptureFrame(window->renderer()).value();
    }
    // The pivot is relative to the quad's own corner, so an angle set later turns the quad about
    // its centre. With centre {160, 90} and size {100, 50}, topLeft is {110, 65} and pivot {50,
    // 25}.
    static PictureQuad Centred(std::string_view picture, Vec2 centre, Vec2 size) {
        PictureQuad quad;
        quad.picture = picture;
        quad.topLeft = centre - size / 2;
        quad.size = size;
        quad.pivot = size / 2;
        return quad;
    }

    // Members are destroyed in reverse order: the painter before the cache it was given, and both
    // before the window whose renderer they were given. Keep that order when adding one.
    TempAssets assets;
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<PictureCache> pictures;
    std::unique_ptr<QuadPainter> painter;
};

TEST_F(QuadPainterTest, PictureLandsOnItsRectangle) {
    FrameImage frame = Paint({Centred("halves", {160, 90}, {100, 50})});
    EXPECT_TRUE(Near(frame.At(120, 90), 255, 0, 0)) << Describe(frame.At(120, 90));
    EXPECT_TRUE(Near(frame.At(200, 90), 0, 0, 255)) << Describe(frame.At(200, 90));
    // The quad covers x 110 to 210 and y 65 to 115, so each of these points lies five pixels
    // beyond one edge.
    for (auto [x, y] : {std::pair{105, 90}, {215, 90}, {160, 60}, {160, 120}})
        EXPECT_TRUE(Near(frame.At(x, y), 0, 0, 0)) << x << "," << y;
}

TEST_F(QuadPainterTest, MirroringRotationColourAndAlpha) {
    struct Case {
        std::string name;
        PictureQuad quad;
        std::vector<std::tuple<int, int, int, int, int>> pixels;  // x, y, r, g, b
    };
    PictureQuad mirrored = Centred("halves", {160, 90}, {100, 50});
    mirrored.flipX = true;
    PictureQuad turned = Centred("halves", {160, 90}, {100, 50});
    // The 100 x 50 quad then covers x 135 to 185 and y 40 to 140, which is why {120, 90}, red when
    // upright, must be black.
    turned.angleDegrees = 90;  // clockwise: the left (red) half goes up
    PictureQuad tinted = Centred("white", {160, 90}, {40, 40});
    tinted.color = {0.0f, 1.0f, 0.0f, 1.0f};
    PictureQuad faded = Centred("white", {160, 90}, {40, 40});
    // White at half alpha over black gives 255 * 0.5, about 128 in each channel.
    faded.color = {1.0f, 1.0f, 1.0f, 0.5f};
    PictureQuad plain = Centred("", {160, 90}, {40, 40});
    plain.color = {1.0f, 1.0f, 0.0f, 1.0f};
    const std::vector<Case> cases = {
        {"mirrored", mirrored, {{120, 90, 0, 0, 255}, {200, 90, 255, 0, 0}}},
        {"turned", turned, {{160, 60, 255, 0, 0}, {160, 120, 0, 0, 255}, {120, 90, 0, 0, 0}}},
        {"tinted", tinted, {{160, 90, 0, 255, 0}}},
        {"half alpha over black", faded, {{160, 90, 128, 128, 128}}},
        {"plain rectangle", plain, {{160, 90, 255, 255, 0}, {185, 90, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        FrameImage frame = Paint({c.quad});
        for (auto [x, y, r, g, b] : c.pixels)
            EXPECT_TRUE(Near(frame.At(x, y), r, g, b))
                << c.name << " at " << x << "," << y << ": " << Describe(frame.At(x, y));
    }
}

// A picture far larger than the display is rasterised only where it shows,
// and that part lands where drawing it whole would put it (mirrored too).
TEST_F(QuadPainterTest, APictureMuchLargerThanTheDisplayShowsWhereItWouldWhole) {
    struct Case {
        const char* name;
        Vec2 topLeft;
        bool flipX;
        std::vector<std::tuple<int, int, int, int, int>> pixels;  // x, y, r, g, b
    };
    // 1000 x 500: red on the left half, blue on the right.
    const Case cases[] = {
        {"its middle", {-340, -160}, false, {{150, 90, 255, 0, 0}, {170, 90, 0, 0, 255}}},
        {"its middle mirrored", {-340, -160}, true, {{150, 90, 0, 0, 255}, {170, 90, 255, 0, 0}}},
        {"its right end", {-800, -160}, false, {{190, 90, 0, 0, 255}, {210, 90, 0, 0, 0}}},
        {"its top left corner",
         {250, 120},
         false,
         {{260, 130, 255, 0, 0}, {240, 130, 0, 0, 0}, {260, 110, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Without this, a part rasterised for an earlier case could serve a later one, and the
        // case would not test its own part.
        pictures->Clear();
        // The centre is only a placeholder, replaced on the next line; the pivot depends on the
        // size alone and stays right.
        PictureQuad quad = Centred("halves", {0, 0}, {1000, 500});
        quad.topLeft = c.topLeft;
        quad.flipX = c.flipX;
        FrameImage frame = Paint({quad});
        for (auto [x, y, r, g, b] : c.pixels)
            EXPECT_TRUE(Near(frame.At(x, y), r, g, b))
                << c.name << " at " << x << "," << y << ": " << Describe(frame.At(x, y));
    }
}

TEST_F(QuadPainterTest, PlainRectanglesAreFilledWithoutATexture) {
    PictureQuad upright = Centred("", {160, 90}, {40, 40});
    upright.color = {1, 1, 0, 1};
    PictureQuad seeThrough = Centred("", {160, 90}, {40, 40});
    seeThrough.color = {1, 1, 1, 0.5f};
    PictureQuad turned = Centred("", {160, 90}, {100, 20});
    turned.color = {0, 1, 0, 1};
    turned.angleDegrees = 90;  // now 20 wide and 100 tall
    struct Case {
        const char* name;
        PictureQuad quad;
        std::vector<std::tuple<int, int, int, int, int>> pixels;  // x, y, r, g, b
    };
    const Case cases[] = {
        {"upright", upright, {{160, 90, 255, 255, 0}, {142, 72, 255, 255, 0}, {185, 90, 0, 0, 0}}},
        {"half alpha over black", seeThrough, {{160, 90, 128, 128, 128}}},
        {"turned", turned, {{160, 50, 0, 255, 0}, {160, 130, 0, 255, 0}, {200, 90, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // The counter runs on across the cases, so only its difference shows that this quad was
        // drawn as a single fill.
        long fills = painter->drawnFills();
        FrameImage frame = Paint({c.quad});
        EXPECT_EQ(painter->drawnFills(), fills + 1) << c.name;
        for (auto [x, y, r, g, b] : c.pixels)
            EXPECT_TRUE(Near(frame.At(x, y), r, g, b))
                << c.name << " at " << x << "," << y << ": " << Describe(frame.At(x, y));
    }
    // Plain rectangles have no picture name, so none of the cases may have made the cache
    // rasterise.
    EXPECT_EQ(pictures->rasterisations(), 0);
}

TEST_F(QuadPainterTest, LaterQuadsDrawOver) {
    PictureQuad below = Centred("", {160, 90}, {60, 60});
    below.color = {1, 0, 0, 1};
    PictureQuad above = Centred("", {170, 90}, {60, 60});
    above.color = {0, 0, 1, 1};
    FrameImage frame = Paint({below, above});
    // The first quad covers x 130 to 190 and the second 140 to 200: 135 lies in the first alone,
    // 165 in both, where the later one must win.
    EXPECT_TRUE(Near(frame.At(135, 90), 255, 0, 0));
    EXPECT_TRUE(Near(frame.At(165, 90), 0, 0, 255));
}

// Pictures share atlas pages; a magnified one must not pick up its neighbours'
// pixels at its edges.
TEST_F(QuadPainterTest, MagnifiedAtlasPictureKeepsCleanEdges) {
    assets.WriteSolidPng("tiny_red", {255, 0, 0, 255}, 8, 8);
    assets.WriteSolidPng("tiny_blue", {0, 0, 255, 255}, 8, 8);
    PictureQuad blue = Centred("tiny_blue", {-100, -100}, {8, 8});  // loaded, not shown
    // Both are loaded in one call, before the large draw, so that the blue one is there as a
    // possible neighbour. A PNG keeps its own 8 x 8 pixels, so the draw below magnifies it 20
    // times and any sampling past its edge would show.
    painter->Prefetch({Centred("tiny_red", {160, 90}, {8, 8}), blue});
    FrameImage frame = Paint({Centred("tiny_red", {160, 90}, {160, 160})});
    for (auto [x, y] : {std::pair{80, 90}, {239, 90}, {160, 10}, {160, 169}, {81, 11}})
        EXPECT_TRUE(Near(frame.At(x, y), 255, 0, 0, 8))
            << x << "," << y << ": " << Describe(frame.At(x, y));
}

TEST_F(QuadPainterTest, QuadsOffTheDisplayAreNotRasterised) {
    long drawnBefore = painter->drawnQuads();
    // The first quad ends at x = -150 and the second starts at y = 450, both clear of the display.
    // The count of zero rasters shows they are dropped before the cache is asked for their
    // picture.
    Paint({Centred("white", {-200, 90}, {100, 100}), Centred("white", {160, 500}, {100, 100})});
    EXPECT_EQ(painter->drawnQuads(), drawnBefore);
    EXPECT_EQ(pictures->rasterisations(), 0);
    // Turned, a long thin quad just off the corner still reaches in.
    PictureQuad reaching = Centred("white", {-40, 90}, {200, 4});
    // Half the length is 100, and 100 * cos 45° is about 71, so the lower end lands near {31,
    // 161}, inside the display, although the centre is 40 px to its left.
    reaching.angleDegrees = 45;
    Paint({reaching});
    EXPECT_EQ(painter->drawnQuads(), drawnBefore + 1);
}

// A scaled copy is cut to the display before SDL sees it (so the software
// renderer stretches no more than the display): what shows lands where it
// would uncut, mirrored or not.
TEST_F(QuadPainterTest, ScaledCopiesHangingOffTheDisplayShowTheirPartInPlace) {
    struct Case {
        const char* name;
        Vec2 centre, size;
        bool flipX;
        std::vector<std::tuple<int, int, int, int, int>> pixels;  // x, y, r, g, b
    };
    // The seam is at the centre's x, and the edges half a size away. Centre 60 and width 400 span
    // -140 to 260, so 255 is still blue and 265 is bare; a cut that moved or stretched the source
    // would shift these.
    const Case cases[] = {
        {"off the left",
         {60, 90},
         {400, 200},
         false,
         {{2, 90, 255, 0, 0},
          {55, 90, 255, 0, 0},
          {65, 90, 0, 0, 255},
          {255, 90, 0, 0, 255},
          {265, 90, 0, 0, 0}}},
        {"off the left, mirrored",
         {60, 90},
         {400, 200},
         true,
         {{2, 90, 0, 0, 255}, {55, 90, 0, 0, 255}, {65, 90, 255, 0, 0}, {255, 90, 255, 0, 0}}},
        {"off every side",
         {150, 90},
         {1000, 500},
         false,
         {{145, 20, 255, 0, 0}, {155, 160, 0, 0, 255}, {0, 0, 255, 0, 0}, {319, 179, 0, 0, 255}}},
        {"off the bottom right",
         {300, 170},
         {300, 150},
         false,
         {{140, 100, 0, 0, 0}, {200, 175, 255, 0, 0}, {310, 175, 0, 0, 255}}},
    };
    // Drawn once at its own size first, it is drawn scaled at the others.
    Paint({Centred("halves", {160, 90}, {100, 50})});
    for (const Case& c : cases) {
        PictureQuad quad = Centred("halves", c.centre, c.size);
        quad.flipX = c.flipX;
        FrameImage frame = Paint({quad});
        for (auto [x, y, r, g, b] : c.pixels)
            EXPECT_TRUE(Near(frame.At(x, y), r, g, b, 8))
                << c.name << " at " << x << "," << y << ": " << Describe(frame.At(x, y));
    }
}

// A zoom that grows, told its largest size, rasterises once and scales down.
TEST_F(QuadPainterTest, GrowingZoomRasterisesOnceAtItsLargestSize) {
    for (int frame = 0; frame <= 30; ++frame) {
        float zoom = 1 + frame / 60.0f;
        PictureQuad quad = Centred("halves", {160, 90}, Vec2{300, 150} * zoom);
        // The size times rasterScale stays the same throughout: 300 * zoom * 1.5 / zoom = 450
        // wide, from zoom 1 at frame 0 to 1.5 at frame 30. That constant is what lets one raster
        // serve all 31 frames.
        quad.rasterScale = 1.5f / zoom;
        Paint({quad});
    }
    EXPECT_EQ(pictures->rasterisations(), 1);
}

TEST_F(QuadPainterTest, MissingPictureDrawsTheCheckerWhateverItsTint) {
    LogCapture capture;
    PictureQuad missing = Centred("nowhere", {160, 90}, {80, 80});
    // A black tint, if applied, would turn the whole checker black and leave no magenta to count.
    missing.color = {0, 0, 0, 1};
    FrameImage frame = Paint({missing});
    // Painted again only for the warning count below: a second frame must not log it again.
    Paint({missing});
    int magenta = 0;
    for (int y = 50; y < 130; ++y)
        for (int x = 120; x < 200; ++x)
            magenta += Near(frame.At(x, y), 255, 0, 255) ? 1 : 0;
    // The loops cover exactly the quad's 80 x 80 pixels, so half is 3200. The margin of 320 leaves
    // room for cells that do not divide the square evenly and for blended edges.
    EXPECT_NEAR(magenta, 80 * 80 / 2, 80 * 4) << "half the checker is magenta";
    EXPECT_EQ(capture.Count("Picture 'nowhere' not found (no .svg or .png under " +
                            assets.root().string() + ")"),
              1);
}

}  // namespace
}  // namespace engine::desktop
