#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/grow_on_tall_displays.h"

namespace content::kit {
namespace {

using engine::Vec2;

constexpr float kFull = game::GrowOnTallDisplays::kKeepLandscapeSize;

struct Window {
    engine::World world;
    engine::Scene* scene = nullptr;
    engine::SceneObject* canvas = nullptr;
    Vec2 display;

    explicit Window(Vec2 size) : display(size) {
        world.input().SetDisplaySize(size);
        scene = &world.CreateScene("Test");
        canvas = &Canvas(*scene, nullptr, "Canvas", 0);
    }
    // A round control drawn on the scene's picture, right of the middle.
    engine::SceneObject& Mark(const char* name, Vec2 at) {
        return Image(*canvas, name, Picture("common/mark_circle", {220, 220}), kCentre, at)
            .sceneObject();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(1.0 / 60);
    }
    // Display pixels per canvas unit: the canvas follows the width up to
    // 16:9, the height beyond.
    float PixelsPerUnit() const {
        return display.y / display.x < 1080.0f / 1920 ? display.y / 1080 : display.x / 1920;
    }
    // A canvas point (from the middle, y up) on the display (y down).
    Vec2 OnDisplay(Vec2 canvasPoint) const {
        return {display.x / 2 + canvasPoint.x * PixelsPerUnit(),
                display.y / 2 - canvasPoint.y * PixelsPerUnit()};
    }
    std::vector<std::string> HitAt(Vec2 canvasPoint) {
        std::vector<std::string> names;
        for (engine::SceneObject* hit :
             canvas->GetComponent<engine::CanvasHitTest>()->Raycast(OnDisplay(canvasPoint)))
            names.push_back(hit->name());
        return names;
    }
};

Vec2 PositionOf(engine::SceneObject& element) {
    return element.GetComponent<engine::UIRect>()->anchoredPosition();
}

// A control on the picture keeps, on square and upright windows, the pixel
// height it has on a landscape window of the same short side, on its spot;
// landscape and wide windows leave it as designed.
TEST(PictureControls, AControlOnThePictureKeepsItsLandscapeSizeOnItsSpot) {
    struct Case {
        const char* name;
        Vec2 display;
        float growth;
    };
    for (const Case& c : {Case{"16:9", {1280, 720}, 1}, Case{"wide", {1280, 590}, 1},
                          Case{"4:3", {800, 600}, 1440.0f / 1080},
                          Case{"square", {800, 800}, kFull}, Case{"upright", {720, 1280}, kFull}}) {
        SCOPED_TRACE(c.name);
        Window window(c.display);
        engine::SceneObject& mark = window.Mark("Cold", {430, -325});
        KeepSizeOnPicture(mark);
        window.Frames(3);
        EXPECT_NEAR(mark.localScale().x, c.growth, 1e-4f);
        EXPECT_NEAR(PositionOf(mark).x, 430, 0.05f);
        EXPECT_NEAR(PositionOf(mark).y, -325, 0.05f);
    }
    // The same short side, the same height in pixels.
    Window landscape({1280, 720}), upright({720, 1280});
    for (Window* window : {&landscape, &upright}) {
        KeepSizeOnPicture(window->Mark("Cold", {430, -325}));
        window->Frames(2);
    }
    const auto heightInPixels = [](Window& window) {
        return 220 * window.canvas->FindChild("Cold")->localScale().y * window.PixelsPerUnit();
    };
    EXPECT_NEAR(heightInPixels(upright), heightInPixels(landscape), 0.5f);
}

// Taps follow the drawn size: a point the grown control covers hits it, and
// one just past its grown edge does not.
TEST(PictureControls, TheHitAreaFollowsTheGrownSize) {
    Window window({720, 1280});
    engine::SceneObject& mark = window.Mark("Cold", {430, -325});
    KeepSizeOnPicture(mark);
    window.Frames(3);
    const float grownHalf = 110 * kFull;
    for (float inside : {0.5f * grownHalf, grownHalf - 4})
        EXPECT_EQ(window.HitAt({430 + inside, -325}), std::vector<std::string>{"Cold"}) << inside;
    EXPECT_TRUE(window.HitAt({430 + grownHalf + 4, -325}).empty());
}

// Pieces grown about one point stay together: a canvas mark over its world
// picture (100 canvas units to the world unit), a phone and its button.
// GrowthCentre gives the point that brings a control to a chosen place.
TEST(PictureControls, PiecesGrownAboutOnePointStayTogether) {
    Window window({720, 1280});
    engine::SceneObject& world = window.scene->CreateObject("World");
    const Vec2 place{-760, 300}, grownPlace{-700, 310};
    const Vec2 about = GrowthCentre(place, grownPlace);
    engine::SceneObject& bubble =
        WorldSpriteAtPixels(world, "Bubble", Picture("bubble", {250, 240}), place, 1).sceneObject();
    KeepSizeOnPicture(bubble, WorldPoint(about).xy());
    engine::SceneObject& mark = window.Mark("BubbleMark", place);
    KeepSizeOnPicture(mark, about);
    const Vec2 phoneAt{480, 0}, buttonAt{610, -378}, phoneAbout{560, 0};
    engine::SceneObject& phone = window.Mark("Phone", phoneAt);
    engine::SceneObject& button = window.Mark("Approve", buttonAt);
    KeepSizeOnPicture(phone, phoneAbout);
    KeepSizeOnPicture(button, phoneAbout);
    window.Frames(3);

    EXPECT_NEAR(PositionOf(mark).x, grownPlace.x, 0.05f);
    EXPECT_NEAR(PositionOf(mark).y, grownPlace.y, 0.05f);
    EXPECT_NEAR(bubble.localPosition().x * 100, grownPlace.x, 0.05f);
    EXPECT_NEAR(bubble.localPosition().y * 100, grownPlace.y, 0.05f);
    EXPECT_NEAR(bubble.localScale().x, kFull, 1e-4f);
    // The button keeps its place on the phone, in the phone's grown units.
    const Vec2 onPhone = (PositionOf(button) - PositionOf(phone)) * (1 / kFull);
    EXPECT_NEAR(onPhone.x, buttonAt.x - phoneAt.x, 0.05f);
    EXPECT_NEAR(onPhone.y, buttonAt.y - phoneAt.y, 0.05f);
}

// An animation that scales or moves a grown control (a bubble rising, an
// arrow bobbing) gives it a new design value, grown from then on; a window
// turned to landscape gives the design back.
TEST(PictureControls, AGrownControlFollowsItsAnimationAndATurnedWindow) {
    Window window({720, 1280});
    engine::SceneObject& arrow = window.Mark("Arrow", {-540, 110});
    KeepSizeOnPicture(arrow, {-540, -80});
    window.Frames(2);
    arrow.SetLocalScale({0.5f, 0.5f, 1});
    arrow.GetComponent<engine::UIRect>()->SetAnchoredPosition({-540, 140});
    window.Frames(2);
    EXPECT_NEAR(arrow.localScale().x, 0.5f * kFull, 1e-4f);
    EXPECT_NEAR(PositionOf(arrow).y, -80 + 220 * kFull, 0.05f);

    window.world.input().SetDisplaySize({1280, 720});
    window.Frames(2);
    EXPECT_NEAR(arrow.localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(PositionOf(arrow).y, 140, 0.05f);
}

// A line on the window that would run into a corner control steps to its
// grown place on an upright window, part of the way on a 4:3 one.
TEST(PictureControls, ALineOnTheWindowStepsToItsGrownPlace) {
    struct Case {
        const char* name;
        Vec2 display;
        float y;
    };
    const float fourThree = 1440.0f / 1080;
    const float share = (fourThree - 1) / (kFull - 1);
    for (const Case& c : {Case{"16:9", {1280, 720}, 100}, Case{"upright", {720, 1280}, 570},
                          Case{"4:3", {800, 600}, 100 * fourThree + (570 - 100 * kFull) * share}}) {
        SCOPED_TRACE(c.name);
        Window window(c.display);
        engine::SceneObject& line =
            Group(*window.canvas, "Line", kBottomCentre, {0, 100}, {900, 120});
        PlaceWhenGrown(line, {0, 570});
        window.Frames(3);
        EXPECT_NEAR(PositionOf(line).y, c.y, 0.05f);
        EXPECT_NEAR(PositionOf(line).x, 0, 0.05f);
    }
}

// The frame round a scene's picture closes on an upright window: its sides
// come in from the picture's edges, beyond the window, to the window's edges;
// on a landscape window they stay on the picture's edges.
TEST(PictureControls, TheFrameSidesComeInToAnUprightWindowsEdges) {
    struct Case {
        const char* name;
        Vec2 display;
        float inwards;
    };
    // The picture is 2880 wide, the window 1920 units wide: its sides, 48
    // thick, come in by 480 plus their thickness.
    for (const Case& c : {Case{"upright", {720, 1280}, 480 + 48}, Case{"16:9", {1280, 720}, 0},
                          Case{"wide", {1280, 590}, 0}}) {
        SCOPED_TRACE(c.name);
        Window window(c.display);
        Image(*window.canvas, "Room", Picture("room", {2880, 1920}), kCentre, {0, 0});
        window.Frames(2);
        engine::SceneObject* frame = window.canvas->FindChild("Room")->FindChild("Frame");
        ASSERT_NE(frame, nullptr);
        EXPECT_NEAR(PositionOf(*frame->FindChild("Left")).x, c.inwards, 0.05f);
        EXPECT_NEAR(PositionOf(*frame->FindChild("Right")).x, -c.inwards, 0.05f);
    }
}

}  // namespace
}  // namespace content::kit
