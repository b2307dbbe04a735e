#include <gtest/gtest.h>

#include "content/common/fills.h"
#include "content/common/scene_kit.h"
#include "content/common/window_controls.h"
#include "content/common/world_sprites.h"
#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/grow_on_tall_displays.h"

namespace content::kit {
namespace {

using engine::Vec2;

struct Window {
    engine::World world;
    engine::Scene* scene = nullptr;
    engine::SceneObject* canvas = nullptr;

    explicit Window(Vec2 display) {
        world.input().SetDisplaySize(display);
        scene = &world.CreateScene("Test");
        canvas = &Canvas(*scene, nullptr, "Canvas", 0);
    }
    engine::SceneObject& Button(engine::SceneObject& parent, const char* name) {
        auto& button = Image(parent, name, Picture("button", {120, 120}), kTopRight, {-96, -96});
        OnClick(button.sceneObject(), [] {});
        return button.sceneObject();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(1.0 / 60);
    }
};

Vec2 PositionOf(engine::SceneObject& element) {
    return element.GetComponent<engine::UIRect>()->anchoredPosition();
}

// Only what is placed on the window grows: a control on a fitted picture
// follows the picture, a layer stretched over the window already fills it.
TEST(WindowControls, OnlyControlsPlacedOnTheWindowKeepTheirSize) {
    Window window({720, 1280});
    engine::SceneObject& onCanvas = window.Button(*window.canvas, "OnCanvas");
    engine::SceneObject& layer = FillGroup(*window.canvas, "Layer");
    engine::SceneObject& inLayer = window.Button(layer, "InLayer");
    engine::UIImage& background =
        Background(*window.canvas, "Background", Picture("room", {1920, 1080}));
    engine::SceneObject& onPicture = window.Button(background.sceneObject(), "OnPicture");
    engine::SceneObject& tapAnywhere = FillGroup(*window.canvas, "TapAnywhere");
    OnClick(tapAnywhere, [] {});
    engine::SceneObject& sorted = SortedLayer(*window.canvas, "Sorted", 50);
    engine::SceneObject& inSorted = window.Button(sorted, "InSorted");
    // A button drawn at its own order carries a canvas of its own.
    engine::SceneObject& lifted = window.Button(*window.canvas, "Lifted");
    DrawAtOrder(lifted, 60);
    engine::SceneObject& onLifted = window.Button(lifted, "OnLifted");

    struct Case {
        const char* name;
        engine::SceneObject* element;
        bool grows;
    };
    for (const Case& c :
         {Case{"on the canvas", &onCanvas, true}, Case{"in a group filling it", &inLayer, true},
          Case{"on a fitted picture", &onPicture, false},
          Case{"stretched over the window", &tapAnywhere, false},
          Case{"in a layer drawn at its own order", &inSorted, true},
          Case{"on a button drawn at its own order", &onLifted, false}}) {
        EXPECT_EQ(c.element->GetComponent<game::GrowOnTallDisplays>() != nullptr, c.grows)
            << c.name;
    }
}

// At 720 x 1280 the canvas is 1920 units wide and 3413 tall: a button keeps
// its 16:9 share of the short side by growing 16/9, and its margin from the
// corner grows with it; frame after frame it stays there.
TEST(WindowControls, AButtonOnAnUprightWindowKeepsItsLandscapeSizeFrameAfterFrame) {
    struct Case {
        const char* name;
        Vec2 display;
        float scale;
    };
    const float kUpright = game::GrowOnTallDisplays::kKeepLandscapeSize;
    for (const Case& c :
         {Case{"16:9", {1280, 720}, 1}, Case{"4:3", {800, 600}, 1440.0f / 1080},
          Case{"square", {800, 800}, kUpright}, Case{"upright", {720, 1280}, kUpright}}) {
        SCOPED_TRACE(c.name);
        Window window(c.display);
        engine::SceneObject& button = window.Button(*window.canvas, "Pause");
        window.Frames(30);
        EXPECT_NEAR(button.localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(PositionOf(button).x, -96 * c.scale, 0.05f);
        EXPECT_NEAR(PositionOf(button).y, -96 * c.scale, 0.05f);
    }
}

// An animation that moves or scales a grown control gives it a new design
// value, grown from then on, and a turned window refits it.
TEST(WindowControls, AGrownControlFollowsWhatMovesItAndATurnedWindow) {
    Window window({720, 1280});
    engine::SceneObject& button = window.Button(*window.canvas, "Pause");
    window.Frames(2);
    const float kUpright = game::GrowOnTallDisplays::kKeepLandscapeSize;
    button.GetComponent<engine::UIRect>()->SetAnchoredPosition({-200, -300});
    button.SetLocalScale({0.5f, 0.5f, 1});
    window.Frames(3);
    EXPECT_NEAR(PositionOf(button).x, -200 * kUpright, 0.05f);
    EXPECT_NEAR(PositionOf(button).y, -300 * kUpright, 0.05f);
    EXPECT_NEAR(button.localScale().x, 0.5f * kUpright, 1e-4f);

    window.world.input().SetDisplaySize({1280, 720});
    window.Frames(2);
    EXPECT_NEAR(PositionOf(button).x, -200, 0.05f);
    EXPECT_NEAR(button.localScale().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace content::kit
