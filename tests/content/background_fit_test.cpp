#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/cover_fit.h"
#include "shell/display/grow_on_tall_displays.h"
// The desktop tests' helpers: a temporary assets folder, the offscreen backend.
#include "engine/desktop/desktop_test_support.h"

namespace content::kit {
namespace {

using engine::Vec2;

TEST(CoverFit, CoversWithOneScaleAndNeverCutsTheSafeArea) {
    const Vec2 picture{1920, 1080};
    struct Case {
        const char* name;
        Vec2 canvas;  // the root canvas as the canvas fitting makes it
        Vec2 fitted;
    };
    const Case cases[] = {
        {"16:9", {1920, 1080}, {1920, 1080}},
        {"4:3: the sides are cut", {1920, 1440}, {2560, 1440}},
        {"21:9: top and bottom are cut", {2560, 1080}, {2560, 1440}},
        {"9:16: covering would cut the safe area, so bands", {1920, 3413}, {2560, 1440}},
        {"32:9: bands beside it", {3840, 1080}, {2560, 1440}},
    };
    for (const Case& c : cases) {
        Vec2 got = game::CoverFit::FittedSize(c.canvas, picture, kSafeArea);
        EXPECT_NEAR(got.x, c.fitted.x, 0.5f) << c.name;
        EXPECT_NEAR(got.y, c.fitted.y, 0.5f) << c.name;
        EXPECT_NEAR(got.x / got.y, picture.x / picture.y, 1e-4f) << c.name << ": one scale";
        // What the canvas shows of the picture, in the picture's units.
        float scale = got.x / picture.x;
        EXPECT_GE(c.canvas.x / scale, kSafeArea.x - 0.5f) << c.name << ": the safe area shows";
        EXPECT_GE(c.canvas.y / scale, kSafeArea.y - 0.5f) << c.name << ": the safe area shows";
    }
}

TEST(GrowOnTallDisplays, GrowsWithTheSpareHeightUpToItsLimitAndShrinksToFitTheWidth) {
    struct Case {
        const char* name;
        engine::Vec2 canvas;
        float elementWidth;
        float scale;
    };
    const Case cases[] = {
        {"16:9", {1920, 1080}, 1400, 1},
        {"a little taller", {1920, 1440}, 400, 1440.0f / 1080},
        {"a tall canvas stops at the limit", {1920, 3413}, 400, 1.5f},
        {"wider than 16:9 never shrinks", {2340, 900}, 400, 1},
        {"the width stops the growth", {1920, 1920}, 1400, (1920.0f - 80) / 1400},
        {"an upright canvas shrinks a wide element", {1080, 1920}, 1400, 1000.0f / 1400},
        {"a narrow one fits as it is", {1080, 1920}, 600, 1.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::GrowOnTallDisplays::ScaleFor(c.canvas, c.elementWidth, 1.5f), c.scale)
            << c.name;
}

// A 1920 x 1080 test picture: a red circle in the middle of white.
constexpr const char* kCircle =
    "<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080'>"
    "<rect width='1920' height='1080' fill='#ffffff'/>"
    "<circle cx='960' cy='540' r='300' fill='#ff0000'/></svg>";

bool Red(engine::FrameImage::Pixel p) {
    return p.r > 200 && p.g < 80 && p.b < 80;
}
bool Blue(engine::FrameImage::Pixel p) {
    return p.b > 200 && p.r < 80 && p.g < 80;
}

// The first and last x of a colour along the middle row; -1 when absent.
std::pair<int, int> RunAcross(const engine::FrameImage& frame,
                              bool (*colour)(engine::FrameImage::Pixel)) {
    int first = -1, last = -1;
    for (int x = 0; x < frame.width; ++x)
        if (colour(frame.At(x, frame.height / 2))) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

// The length of the red run through the middle of the frame, across or down.
int RedRun(const engine::FrameImage& frame, bool across) {
    int run = 0;
    int length = across ? frame.width : frame.height;
    for (int i = 0; i < length; ++i) {
        auto p = across ? frame.At(i, frame.height / 2) : frame.At(frame.width / 2, i);
        run += Red(p) ? 1 : 0;
    }
    return run;
}

TEST(Background, KeepsThePicturesShapeOnEveryWindowShape) {
    engine::testing::TempAssets assets;
    assets.WriteFile("circle.svg", kCircle);
    assets.WriteSolidSvg("blue", "#0000ff");
    struct Case {
        const char* name;
        int width, height;
        bool covers;  // a portrait window keeps the safe area and shows bands
    };
    for (Case c : {Case{"4:3", 800, 600, true}, Case{"16:9", 960, 540, true},
                   Case{"21:9", 1260, 540, true}, Case{"9:16", 540, 960, false}}) {
        SCOPED_TRACE(c.name);
        auto backend = engine::testing::OpenOffscreen(c.width, c.height, assets.root());
        ASSERT_TRUE(backend);
        engine::World world;
        engine::Scene& scene = world.CreateScene("Test");
        backend->PollEvents(world);  // the display size, for the canvas fitting
        scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& canvas = Canvas(scene, nullptr, "Canvas", 0);
        engine::UIImage& background =
            Background(canvas, "DTBackground", Picture("circle", {1920, 1080}));
        // A dot placed on the circle's right edge, in the picture's units.
        Image(background.sceneObject(), "Dot", Picture("blue", {40, 40}), kCentre, {300, 0});

        backend->CaptureNextFrame();
        world.Step(1.0 / 60, [&] { backend->Present(world); });
        ASSERT_TRUE(backend->lastFrame());
        const engine::FrameImage& frame = *backend->lastFrame();
        // The dot hides the circle's right edge: measure across from its left
        // edge to the dot's centre, which lies there only if it was scaled
        // with the picture.
        int redLeft = RunAcross(frame, Red).first;
        auto [blueLeft, blueRight] = RunAcross(frame, Blue);
        ASSERT_GE(redLeft, 0);
        ASSERT_GE(blueLeft, 0) << "the dot is drawn";
        int across = (blueLeft + blueRight) / 2 - redLeft, down = RedRun(frame, false);
        ASSERT_GT(down, 50);
        EXPECT_NEAR(static_cast<double>(across) / down, 1.0, 0.03)
            << across << " x " << down << " pixels";
        // The picture's white reaches the edges: the window is covered.
        if (!c.covers) continue;
        for (auto [x, y] : {std::pair{1, 1}, {c.width - 2, c.height / 2}, {c.width / 2, 1}}) {
            auto p = frame.At(x, y);
            EXPECT_TRUE(p.r > 240 && p.g > 240 && p.b > 240) << x << "," << y;
        }
    }
}

// The same circle on a picture drawn 480 px beyond a 1920 x 1080 frame on
// each side and 420 above and below.
constexpr const char* kWideCircle =
    "<svg xmlns='http://www.w3.org/2000/svg' width='2880' height='1920'>"
    "<rect width='2880' height='1920' fill='#ffffff'/>"
    "<circle cx='1440' cy='960' r='300' fill='#ff0000'/></svg>";

TEST(FramedBackground, ItsMarginsFillWhatTheFrameLeavesAndElementsStayOnIt) {
    engine::testing::TempAssets assets;
    assets.WriteFile("wide_circle.svg", kWideCircle);
    assets.WriteSolidSvg("blue", "#0000ff");
    // The square and 8:3 leave bands beside a 1920 x 1080 picture.
    for (auto [width, height] : {std::pair{600, 600}, {800, 300}, {800, 600}, {960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        auto backend = engine::testing::OpenOffscreen(width, height, assets.root());
        ASSERT_TRUE(backend);
        engine::World world;
        engine::Scene& scene = world.CreateScene("Test");
        backend->PollEvents(world);
        scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& canvas = Canvas(scene, nullptr, "Canvas", 0);
        engine::SceneObject& frame = FramedBackground(
            canvas, "DTBackground", Picture("wide_circle", {2880, 1920}), {1920, 1080});
        Image(frame, "Dot", Picture("blue", {40, 40}), kCentre, {300, 0});

        backend->CaptureNextFrame();
        world.Step(1.0 / 60, [&] { backend->Present(world); });
        ASSERT_TRUE(backend->lastFrame());
        const engine::FrameImage& frameImage = *backend->lastFrame();
        int redLeft = RunAcross(frameImage, Red).first;
        auto [blueLeft, blueRight] = RunAcross(frameImage, Blue);
        ASSERT_GE(redLeft, 0);
        ASSERT_GE(blueLeft, 0) << "the dot is drawn";
        int across = (blueLeft + blueRight) / 2 - redLeft, down = RedRun(frameImage, false);
        ASSERT_GT(down, 30);
        EXPECT_NEAR(static_cast<double>(across) / down, 1.0, 0.04)
            << across << " x " << down << " pixels";
        // At 16:9 the frame is the window: the circle keeps its design size.
        if (width * 9 == height * 16) {
            EXPECT_NEAR(down, 600.0 * width / 1920, 6);
        }
        for (auto [x, y] : {std::pair{1, 1},
                            {width - 2, height - 2},
                            {width / 2, 1},
                            {1, height / 2},
                            {width / 2, height - 2}}) {
            auto p = frameImage.At(x, y);
            EXPECT_TRUE(p.r > 240 && p.g > 240 && p.b > 240) << "covered at " << x << "," << y;
        }
    }
}

bool Ink(engine::FrameImage::Pixel p) {
    return p.r < 110 && p.g < 90 && p.b < 120 && p.b > p.g;
}

// Down the middle column from `from`, the first row where `is` holds; -1 when none.
int FirstRowDown(const engine::FrameImage& frame, int from, bool (*is)(engine::FrameImage::Pixel)) {
    for (int y = from; y < frame.height; ++y)
        if (is(frame.At(frame.width / 2, y))) return y;
    return -1;
}

// On an upright window the scene's picture sits in an inked frame just
// outside its edges, above and below it; on a landscape one the picture
// covers the window and no frame shows. Pictures fitted by Background and a
// design-sized picture placed on the window's middle both get one.
TEST(PictureFrame, FramesTheSceneWhereTheWindowReachesPastItsPicture) {
    engine::testing::TempAssets assets;
    assets.WriteFile("circle.svg", kCircle);
    struct Case {
        const char* name;
        int width, height;
        bool fitted;  // Background; otherwise a plain Image on the canvas
        bool framed;
    };
    for (Case c : {Case{"upright, fitted", 540, 960, true, true},
                   Case{"upright, on the canvas", 540, 960, false, true},
                   Case{"16:9, fitted", 960, 540, true, false},
                   Case{"16:9, on the canvas", 960, 540, false, false}}) {
        SCOPED_TRACE(c.name);
        auto backend = engine::testing::OpenOffscreen(c.width, c.height, assets.root());
        ASSERT_TRUE(backend);
        engine::World world;
        engine::Scene& scene = world.CreateScene("Test");
        backend->PollEvents(world);
        scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& canvas = Canvas(scene, nullptr, "Canvas", 0);
        if (c.fitted)
            Background(canvas, "DTBackground", Picture("circle", {1920, 1080}));
        else
            Image(canvas, "BackgroundImage", Picture("circle", {1920, 1080}), kCentre, {0, 0});
        backend->CaptureNextFrame();
        world.Step(1.0 / 60, [&] { backend->Present(world); });
        ASSERT_TRUE(backend->lastFrame());
        const engine::FrameImage& frame = *backend->lastFrame();
        int ink = FirstRowDown(frame, 0, Ink);
        if (!c.framed) {
            EXPECT_EQ(ink, -1) << "no frame on a covered window";
            continue;
        }
        // The frame's lines lie just above the picture's white, and again below it.
        int pictureTop = FirstRowDown(frame, 0, [](engine::FrameImage::Pixel p) {
            return p.r > 240 && p.g > 240 && p.b > 240;
        });
        ASSERT_GT(ink, 0);
        ASSERT_GT(pictureTop, ink);
        EXPECT_LT(pictureTop - ink, 30) << "the frame hugs the picture's top edge";
        int below = -1;
        for (int y = pictureTop; y < frame.height && below < 0; ++y)
            if (Ink(frame.At(frame.width / 2, y))) below = y;
        EXPECT_GT(below, frame.height / 2) << "and its bottom edge";
        EXPECT_LT(below, frame.height - 10);
    }
}

}  // namespace
}  // namespace content::kit
