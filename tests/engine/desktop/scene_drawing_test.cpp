#include <gtest/gtest.h>

#include <functional>

#include "engine/app_services/application.h"
#include "engine/backend/desktop/picture_cache.h"
#include "engine/backend/desktop/scene_drawer.h"
#include "engine/backend/desktop/still_layers.h"
#include "engine/log/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text_label.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::Describe;
using testing::Near;
using testing::RunInColumn;
using testing::RunInRow;
using testing::SceneFixture;

// At 960 x 540 the camera's 10.8 units of height make 50 pixels a unit, so a
// 100-pixel sprite is 50 pixels wide and world (2, 1) is display (580, 220).
TEST(SceneDrawing, SpriteLandsAtItsPlaceInItsColour) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    scene.AddSprite("red", {2, 1});
    // World y points up and display y down: (-4, -2) is 200 pixels left of the centre and 100
    // below it, at (280, 370).
    scene.AddSprite("white", {-4, -2}).SetColor({0, 0, 1, 1});
    FrameImage frame = scene.Frame();
    ASSERT_FALSE(frame.empty());

    // 50 pixels about x 580 run from 555 to 604, and about y 220 from 195 to 244; both ends are
    // included.
    EXPECT_EQ(RunInRow(frame, 220, 255, 0, 0), std::pair(555, 604));
    EXPECT_EQ(RunInColumn(frame, 580, 255, 0, 0), std::pair(195, 244));
    EXPECT_TRUE(Near(frame.At(280, 370), 0, 0, 255)) << "tinted: " << Describe(frame.At(280, 370));
    EXPECT_TRUE(Near(frame.At(480, 270), 0, 0, 0)) << "the clear colour between";
}

TEST(SceneDrawing, TurnedScaledAndMirroredSprite) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    // Left half red, right half blue, 200 x 100 design pixels.
    scene.assets.WriteFile("halves.svg",
                           "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                           "<rect width='100' height='100' fill='#ff0000'/>"
                           "<rect x='100' width='100' height='100' fill='#0000ff'/></svg>");
    auto& sprite = scene.AddSprite("halves", {0, 0});
    // The sprite is given the picture's own 2:1 shape. Its 200 x 100 design pixels are 100 x 50 on
    // this display, before the scaling below.
    sprite.SetSprite(Sprite{"halves", {200, 100}});
    SceneObject& object = sprite.sceneObject();

    object.SetLocalScale({2, 2, 1});  // 200 x 100 display pixels
    FrameImage frame = scene.Frame();
    // 200 pixels about x 480 run from 380 to 579, with the colours meeting between 479 and 480.
    EXPECT_EQ(RunInRow(frame, 270, 255, 0, 0), std::pair(380, 479));
    EXPECT_EQ(RunInRow(frame, 270, 0, 0, 255), std::pair(480, 579));

    object.SetLocalScale({-2, 2, 1});  // a negative scale mirrors
    frame = scene.Frame();
    EXPECT_EQ(RunInRow(frame, 270, 0, 0, 255), std::pair(380, 479));

    object.SetLocalScale({2, 2, 1});
    // Angles in the world run counter-clockwise, the opposite of PictureQuad::angleDegrees, so the
    // sign has to change on the way to the painter. The turned sprite spans y 170 to 369.
    object.SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the red half goes down
    frame = scene.Frame();
    EXPECT_EQ(RunInColumn(frame, 480, 255, 0, 0), std::pair(270, 369));
    EXPECT_EQ(RunInColumn(frame, 480, 0, 0, 255), std::pair(170, 269));
}

TEST(SceneDrawing, HigherSortingOrderDrawsOverLower) {
    struct Case {
        int redOrder, blueOrder;
        bool redOnTop;
    };
    // Red comes first in the hierarchy, so it loses ties.
    for (Case c : {Case{1, 0, true}, Case{0, 1, false}, Case{0, 0, false}, Case{-3, -5, true}}) {
        SceneFixture scene;
        ASSERT_TRUE(scene.backend);
        scene.AddSprite("red", {0, 0}, c.redOrder);
        // 0.4 units are 20 pixels, so blue covers x 475 to 524 and red 455 to 504. In the case of
        // equal orders the later sprite, blue, must win.
        scene.AddSprite("blue", {0.4f, 0}, c.blueOrder);
        FrameImage frame = scene.Frame();
        // (490, 270) lies where both overlap.
        bool redOnTop = Near(frame.At(490, 270), 255, 0, 0);
        EXPECT_EQ(redOnTop, c.redOnTop)
            << c.redOrder << " vs " << c.blueOrder << ": " << Describe(frame.At(490, 270));
    }
}

TEST(SceneDrawing, CanvasDrawsInFrontOfOrBehindSpritesByItsOrder) {
    for (int canvasOrder : {-1, 1}) {
        SceneFixture scene;
        ASSERT_TRUE(scene.backend);
        scene.AddSprite("red", {0, 0});
        // 400 x 400 units are 200 x 200 pixels at half scale, so the panel covers the whole
        // 50-pixel sprite and the centre pixel shows which was drawn last.
        scene.AddImage(scene.AddCanvas(0, canvasOrder), "Panel", "blue", {400, 400});
        FrameImage frame = scene.Frame();
        bool canvasOnTop = Near(frame.At(480, 270), 0, 0, 255);
        EXPECT_EQ(canvasOnTop, canvasOrder > 0) << Describe(frame.At(480, 270));
    }
}

// The three displays of the game's targets: the interface is designed at
// 1920 x 1080; a display wider than 16:9 scales it with the height (match 1),
// others with the width (match 0).
TEST(SceneDrawing, InterfaceScalesWithTheDisplaysAspectRatio) {
    struct Case {
        int width, height;
        float match;
        int imageWidth, imageHeight;  // of a 400 x 200 image, in display pixels
    };
    // 2048 x 1536 follows the width: 2048 / 1920 is about 1.067, so 400 x 200 becomes 427 x 213.
    // 2340 x 1080 follows the height, whose scale is 1, and the extra width leaves the image at
    // its design size.
    for (Case c : {Case{1920, 1080, 0, 400, 200}, Case{2048, 1536, 0, 427, 213},
                   Case{2340, 1080, 1, 400, 200}}) {
        SceneFixture scene(c.width, c.height);
        ASSERT_TRUE(scene.backend);
        SceneObject& canvas = scene.AddCanvas(c.match);
        scene.AddImage(canvas, "Middle", "green", {400, 200});
        // A 100 x 100 button pinned 20 units in from the top right corner.
        scene.AddImage(canvas, "Corner", "red", {100, 100}, {1, 1}, {-20, -20});
        FrameImage frame = scene.Frame();
        ASSERT_EQ(frame.width, c.width);
        std::string name = testing::Numbered("", c.width) + testing::Numbered("x", c.height);

        auto [left, right] = RunInRow(frame, c.height / 2, 0, 255, 0);
        auto [top, bottom] = RunInColumn(frame, c.width / 2, 0, 255, 0);
        EXPECT_NEAR(right - left + 1, c.imageWidth, 1) << name;
        EXPECT_NEAR(bottom - top + 1, c.imageHeight, 1) << name;
        EXPECT_NEAR((left + right) / 2.0, c.width / 2.0, 1) << name << " " << left << ".." << right;

        float scale = c.match == 1 ? c.height / 1080.0f : c.width / 1920.0f;
        // The button starts 20 units below the top and is 100 high, so 70 units down is its
        // middle. At 2048 x 1536 that is row 74, and the right edge is expected near 2048 - 21.3.
        auto [cornerLeft, cornerRight] = RunInRow(frame, static_cast<int>(70 * scale), 255, 0, 0);
        EXPECT_NEAR(cornerRight, c.width - 20 * scale, 2) << name;
        EXPECT_NEAR(cornerRight - cornerLeft + 1, 100 * scale, 2) << name;
    }
}

TEST(SceneDrawing, TextLabelDrawsInsideItsRectangle) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    SceneObject& canvas = scene.AddCanvas();
    SceneObject& label = scene.world.CreateObject("Label", &canvas);
    label.AddComponent<UIRect>().SetSizeDelta({600, 120});
    auto& text = label.AddComponent<TextLabel>("Resume");
    text.SetFontSize(80);
    text.SetColor({1, 1, 0, 1});
    FrameImage frame = scene.Frame();

    // The canvas is at half scale: the label spans 300 x 60 pixels about the centre.
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // The wide tolerance also takes in glyph edge pixels that are slightly blended with
            // black; darker ones are left out of both counts.
            if (!Near(frame.At(x, y), 255, 255, 0, 60)) continue;
            bool within = x >= 330 && x < 630 && y >= 240 && y < 300;
            (within ? inside : outside)++;
        }
    EXPECT_GT(inside, 300) << "the glyphs of a 40-pixel word";
    EXPECT_EQ(outside, 0);
}

TEST(SceneDrawing, MissingPictureShowsThePlaceholderAndWarnsOnce) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    LogCapture capture;
    scene.AddSprite("main_menu/nubo", {0, 0});
    FrameImage frame;
    // Three frames, because a warning given on every draw would look right after the first one.
    for (int i = 0; i < 3; ++i)
        frame = scene.Frame();
    int magenta = 0;
    for (int y = 245; y < 295; ++y)
        for (int x = 455; x < 505; ++x)
            magenta += Near(frame.At(x, y), 255, 0, 255) ? 1 : 0;
    // Asks for a third of the area, a little less than the half that the checker fills, to leave
    // room for blended edges.
    EXPECT_GT(magenta, 50 * 50 / 3);
    EXPECT_EQ(
        capture.texts(LogLevel::Warning),
        std::vector<std::string>{"Picture 'main_menu/nubo' not found (no .svg or .png under " +
                                 scene.assets.root().string() + ")"});
}

TEST(SceneDrawing, ResizedWindowRasterisesPicturesAgainAtTheNewSize) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    // Needs a display that really changes size: either a window on screen or the software
    // renderer.
    if (scene.backend->offscreen() && scene.backend->rendererName() != "software")
        GTEST_SKIP() << "an offscreen GL surface keeps the size it was made with";
    scene.AddSprite("red", {0, 0});
    scene.Frame();
    // The second frame at the same size must reuse the raster, so the count before the resize is 1
    // and not 2.
    scene.Frame();
    EXPECT_EQ(scene.backend->pictures().rasterisations(), 1);
    scene.backend->SetWindowSize(1920, 1080);
    FrameImage frame = scene.Frame();
    EXPECT_EQ(scene.backend->pictures().rasterisations(), 2);
    // The scale has doubled, so the sprite is 100 pixels wide about x 960, from 910 to 1009.
    EXPECT_EQ(RunInRow(frame, 540, 255, 0, 0), std::pair(910, 1009));
}

// At a screen change the pictures of the screen left go as soon as the next
// screen's first pictures are made (not before: a fade may still show them),
// so the two never hold memory side by side. Large pictures, each on a
// texture of its own.
TEST(SceneDrawing, AScreenChangeLetsGoOfThePicturesOfTheScreenLeft) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    auto large = [&](const char* picture) -> SceneObject& {
        SceneObject& object = scene.AddSprite(picture, {0, 0}).sceneObject();
        object.SetLocalScale({12, 12, 1});  // 600 pixels on the 960 x 540 display
        return object;
    };
    SceneObject& first = large("red");
    scene.Frame();
    Application::ReclaimUnusedResources();  // the first screen ends
    scene.Frame();                          // and fades out
    EXPECT_EQ(scene.backend->pictures().rasterCount(), 1u);
    first.SetActive(false);
    SceneObject& second = large("blue");
    scene.Frame();
    EXPECT_EQ(scene.backend->pictures().rasterCount(), 1u) << "blue only";
    EXPECT_EQ(scene.backend->pictures().bytes(), std::size_t{600} * 600 * 4);
    // Within a screen nothing goes: red comes back beside blue.
    first.SetActive(true);
    scene.Frame();
    EXPECT_EQ(scene.backend->pictures().rasterCount(), 2u);
    Application::ReclaimUnusedResources();  // the second screen ends
    first.SetActive(false);
    second.SetActive(false);
    large("green");
    scene.Frame();
    EXPECT_EQ(scene.backend->pictures().rasterCount(), 1u) << "green only";
}

TEST(SceneDrawing, NothingUnderAnOpaqueFillOverTheWholeDisplayIsDrawn) {
    const Vec2 display{960, 540};
    struct Case {
        const char* name;
        Vec2 centre, size;
        float alpha;
        std::string picture;
        float rotation;
        bool hides;
    };
    // A fill hides what lies under it only if it is fully opaque, upright, without a picture, and
    // reaches all four edges. At 958 wide and centred, one column stays open on either side. The
    // turned case is refused at any angle, however large the quad.
    const Case cases[] = {
        {"opaque fill over all", {480, 270}, {960, 540}, 1, "", 0, true},
        {"larger than the display", {480, 270}, {1400, 900}, 1, "", 0, true},
        {"see-through", {480, 270}, {960, 540}, 0.99f, "", 0, false},
        {"a pixel short", {480, 270}, {958, 540}, 1, "", 0, false},
        {"a picture, which may have holes", {480, 270}, {960, 540}, 1, "red", 0, false},
        {"turned", {480, 270}, {1400, 900}, 1, "", 10, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        // Red is item 0, the cover item 1 and blue item 2. FirstSeen gives the index to start
        // drawing from: 1 when the cover hides red, otherwise 0. Blue lies above the cover and
        // must not be skipped.
        list.Add().picture = "red";
        DrawItem& cover = list.Add();
        cover.picture = c.picture;
        cover.centre = c.centre;
        cover.size = c.size;
        cover.color = Color::Black().WithAlpha(c.alpha);
        cover.rotation = c.rotation;
        list.Add().picture = "blue";
        EXPECT_EQ(desktop::SceneDrawer::FirstSeen(list, display), c.hides ? 1u : 0u) << c.name;
        // A picture the cache found opaque hides what lies under it too.
        auto opaque = [](const DrawItem& item) { return item.picture == "red"; };
        // Picks the one row with an upright, opaque picture. Without the callback that row gave 0;
        // once the callback vouches for the picture, it must give 1.
        bool pictureHides = c.picture == "red" && c.rotation == 0 && c.alpha >= 1;
        if (pictureHides) {
            EXPECT_EQ(desktop::SceneDrawer::FirstSeen(list, display, opaque), 1u) << c.name;
        }
    }

    // In a scene: the sprite under a black fade is not even rasterised.
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    scene.AddSprite("red", {0, 0});
    SceneObject& canvas = scene.AddCanvas(0, 1);
    // At half scale 1920 x 1080 units are exactly the 960 x 540 display, and canvas order 1 puts
    // the fade above the sprite.
    SceneObject& black = scene.AddImage(canvas, "Black", "", {1920, 1080});
    black.GetComponent<UIImage>()->SetColor(Color::Black());
    FrameImage frame = scene.Frame();
    EXPECT_TRUE(Near(frame.At(480, 270), 0, 0, 0)) << Describe(frame.At(480, 270));
    // The pixel would be black even if red had been drawn first; the zero shows that it was
    // skipped. The fade has no picture and adds nothing to the count itself.
    EXPECT_EQ(scene.backend->pictures().rasterisations(), 0);
}

// What stands still at the bottom is drawn as one composite after a few
// frames; it must show exactly what drawing each item would, and any change
// to one of its items, or to the colour under them, must show in the very
// frame it happens.
TEST(SceneDrawing, StillLayersShowWhatDrawingEachItemWould) {
    struct Change {
        const char* name;
        std::function<void(SceneFixture&, SpriteRenderer& red, SpriteRenderer& green)> apply;
        // A point that changes colour, and the colour it must show then.
        int x, y, r, g, b;
    };
    const Change changes[] = {
        {"the red sprite tinted blue",
         [](SceneFixture&, SpriteRenderer& red, SpriteRenderer&) {
             red.SetColor({0, 0, 1, 1});
         },
         315, 270, 0, 0, 255},
        {"the red sprite moved",
         [](SceneFixture&, SpriteRenderer& red, SpriteRenderer&) {
             red.sceneObject().SetPosition({-3, -3, 0});
         },
         315, 270, 0, 0, 0},
        {"the green sprite made opaque",
         [](SceneFixture&, SpriteRenderer&, SpriteRenderer& green) {
             green.SetColor({1, 1, 1, 1});
         },
         342, 270, 0, 255, 0},
        {"the clear colour",
         [](SceneFixture& scene, SpriteRenderer&, SpriteRenderer&) {
             scene.backend->SetClearColor({1, 1, 1, 1});
         },
         100, 100, 255, 255, 255},
    };
    for (const Change& change : changes) {
        SceneFixture scene;
        ASSERT_TRUE(scene.backend);
        scene.backend->SetClearColor(Color::Black());
        // Red, half-transparent green over its right part, and a blue sprite
        // that moves every frame on top of both.
        SpriteRenderer& red = scene.AddSprite("white", {-3, 0});
        red.SetColor({1, 0, 0, 1});
        SpriteRenderer& green = scene.AddSprite("green", {-2.5f, 0});
        green.SetColor({1, 1, 1, 0.5f});
        SpriteRenderer& blue = scene.AddSprite("blue", {0, 0}, 1);
        int frames = 0;
        auto frame = [&] {
            blue.sceneObject().SetPosition({0.1f * static_cast<float>(++frames % 20), 0, 0});
            return scene.Frame();
        };
        FrameImage shown;
        for (int i = 0; i < 6; ++i)
            shown = frame();
        desktop::SceneDrawer& drawer = scene.backend->drawer();
        ASSERT_EQ(drawer.compositedItems(), 2u) << change.name << ": red and green";
        EXPECT_TRUE(Near(shown.At(342, 270), 128, 128, 0)) << Describe(shown.At(342, 270));

        change.apply(scene, red, green);
        shown = frame();
        EXPECT_TRUE(Near(shown.At(change.x, change.y), change.r, change.g, change.b))
            << change.name << ": " << Describe(shown.At(change.x, change.y));
        // Settled again, the composite is made anew and matches item by item
        // (the same frame drawn again without it).
        for (int i = 0; i < 6; ++i)
            shown = frame();
        EXPECT_EQ(drawer.compositedItems(), 2u) << change.name;
        drawer.SetStillLayers(false);
        FrameImage itemByItem = scene.Frame();
        EXPECT_EQ(drawer.compositedItems(), 0u);
        EXPECT_TRUE(shown.rgba == itemByItem.rgba) << change.name;
    }
}

// A still sprite above a moving one joins the composite while the two are
// apart; once something below it reaches it (moving there, or appearing
// there), it must be drawn over that again, in that very frame.
TEST(SceneDrawing, AStillSpriteOverAMovingOneIsDrawnOverItWhenTheyMeet) {
    struct Case {
        const char* name;
        bool appears;  // the blue sprite appears under red instead of moving there
    };
    for (Case c : {Case{"blue moves under red", false}, Case{"blue appears under red", true}}) {
        SceneFixture scene;
        ASSERT_TRUE(scene.backend);
        scene.AddSprite("green", {-6, 0}, 1);
        // Blue's raster is made already: one appearing is drawn at once.
        scene.AddSprite("blue", {-6, -4}, 1);
        scene.AddSprite("red", {0, 0}, 1);  // over blue
        SpriteRenderer& blue = scene.AddSprite("blue", {5, 0});
        blue.sceneObject().SetActive(!c.appears);
        int frames = 0;
        // Blue sways far to the right of red, so it never settles.
        auto sway = [&] {
            blue.sceneObject().SetPosition({5 + 0.1f * static_cast<float>(++frames % 2), 0, 0});
        };
        for (int i = 0; i < 6; ++i) {
            sway();
            scene.Frame();
        }
        desktop::SceneDrawer& drawer = scene.backend->drawer();
        ASSERT_EQ(drawer.compositedItems(), 3u) << c.name << ": green, blue and red";

        blue.sceneObject().SetPosition({0.3f, 0, 0});  // under red's right part
        blue.sceneObject().SetActive(true);
        FrameImage frame = scene.Frame();
        // Red spans 455..504 and blue 470..519: their overlap shows red.
        EXPECT_TRUE(Near(frame.At(490, 270), 255, 0, 0))
            << c.name << ": " << Describe(frame.At(490, 270));
        EXPECT_TRUE(Near(frame.At(512, 270), 0, 0, 255))
            << c.name << ": " << Describe(frame.At(512, 270));
        for (int i = 0; i < 6; ++i)
            frame = scene.Frame();
        drawer.SetStillLayers(false);
        EXPECT_TRUE(frame.rgba == scene.Frame().rgba) << c.name;
    }
}

// Boxes decide what may join the composite. One that draws nothing, or lies
// off the display, must meet nothing: an empty box at the origin once met
// every box across the display's top left corner.
TEST(SceneDrawing, EmptyAndOffDisplayBoxesMeetNothing) {
    using desktop::PixelBox;
    const Vec2 display{960, 540};
    const PixelBox corner{-10, -10, 100, 100};
    struct Case {
        const char* name;
        PixelBox box;
        bool meetsCorner;
        PixelBox within;  // the box cut to the display
    };
    const Case cases[] = {
        {"empty", {}, false, {}},
        {"no width", {50, 0, 50, 80}, false, {}},
        {"inside", {50, 50, 200, 200}, true, {50, 50, 200, 200}},
        {"edge to edge", {100, 0, 200, 100}, false, {100, 0, 200, 100}},
        {"across the right edge", {900, 20, 1000, 60}, false, {900, 20, 960, 60}},
        {"past the right edge", {970, -5, 1030, 50}, false, {}},
        {"above the display", {-20, -80, 90, -2}, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box.Overlaps(corner), c.meetsCorner) << c.name;
        EXPECT_EQ(corner.Overlaps(c.box), c.meetsCorner) << c.name;
        PixelBox cut = c.box.Within(display);
        EXPECT_TRUE(cut.left == c.within.left && cut.top == c.within.top &&
                    cut.right == c.within.right && cut.bottom == c.within.bottom)
            << c.name << ": " << cut.left << "," << cut.top << " " << cut.right << ","
            << cut.bottom;
        EXPECT_FALSE(cut.Overlaps(corner) && !c.meetsCorner) << c.name;
    }
}

// What moves off the display cannot be seen under a still sprite, however
// close their rectangles are out there: the still one joins the composite.
// Once the moving one comes on under it, the still one shows over it.
TEST(SceneDrawing, AMovingSpriteOffTheDisplayKeepsNothingOutOfTheComposite) {
    SceneFixture scene;
    ASSERT_TRUE(scene.backend);
    scene.AddSprite("green", {-6, 0}, 1);
    // Red spans 930..980 pixels, past the right edge; blue sways under it
    // at 971..1026, wholly off the display.
    scene.AddSprite("red", {9.5f, 0}, 1);
    SpriteRenderer& blue = scene.AddSprite("blue", {10.4f, 0});
    int frames = 0;
    FrameImage frame;
    for (int i = 0; i < 6; ++i) {
        blue.sceneObject().SetPosition({10.4f + 0.02f * static_cast<float>(++frames % 2), 0, 0});
        frame = scene.Frame();
    }
    desktop::SceneDrawer& drawer = scene.backend->drawer();
    EXPECT_EQ(drawer.compositedItems(), 2u) << "green and red";
    EXPECT_TRUE(Near(frame.At(950, 270), 255, 0, 0)) << Describe(frame.At(950, 270));

    blue.sceneObject().SetPosition({9.2f, 0, 0});  // 935..984: under red, on the display
    frame = scene.Frame();
    EXPECT_TRUE(Near(frame.At(950, 270), 255, 0, 0)) << Describe(frame.At(950, 270));
    drawer.SetStillLayers(false);
    EXPECT_TRUE(frame.rgba == scene.Frame().rgba);
}

// Each pixel is written about once: the display is cleared only where no
// composite and no opaque fill over all of it comes first, and what the frame
// wrote is counted in displays.
TEST(SceneDrawing, TheDisplayIsClearedOnlyWhenNothingHidesItAll) {
    struct Case {
        const char* name;
        bool stillLayers;
        bool opaqueCover;
        double displays;  // besides the two 50 x 50 sprites, when drawn
    };
    const Case cases[] = {
        {"composite over the clear", true, false, 1},
        {"composite of a cover", true, true, 1},
        {"cleared under the sprites", false, false, 1},
        {"a cover over the clear", false, true, 1},
    };
    const double sprite = 50.0 * 50.0 / (960.0 * 540.0);
    for (const Case& c : cases) {
        SceneFixture scene;
        ASSERT_TRUE(scene.backend);
        scene.backend->SetClearColor(Color::Black());
        desktop::SceneDrawer& drawer = scene.backend->drawer();
        drawer.SetStillLayers(c.stillLayers);
        if (c.opaqueCover) {
            SceneObject& canvas = scene.AddCanvas(0, -1);
            SceneObject& back = scene.AddImage(canvas, "Back", "", {1920, 1080});
            back.GetComponent<UIImage>()->SetColor({0, 0, 1, 1});
        }
        scene.AddSprite("red", {-3, 0}, 1);
        scene.AddSprite("green", {3, 0}, 1);
        FrameImage frame;
        for (int i = 0; i < 6; ++i)
            frame = scene.Frame();
        double expected = c.displays + (c.stillLayers ? 0 : 2 * sprite);
        EXPECT_NEAR(drawer.drawnDisplays(), expected, 0.01) << c.name;
        EXPECT_EQ(drawer.compositedItems() > 0, c.stillLayers) << c.name;
        EXPECT_TRUE(Near(frame.At(100, 100), 0, 0, c.opaqueCover ? 255 : 0))
            << c.name << ": " << Describe(frame.At(100, 100));
        EXPECT_TRUE(Near(frame.At(330, 270), 255, 0, 0))
            << c.name << ": " << Describe(frame.At(330, 270));
    }
}

}  // namespace
}  // namespace engine
