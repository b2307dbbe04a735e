/*
 * Checks where interface elements land in display pixels once a canvas is scaled to the display.
 * The tests place rectangles in canvas units with UiScene, let BuildDrawList lay the canvas out,
 * and compare the resulting quads with positions worked out by hand. Canvas y grows upwards while
 * display y grows downwards, so vertical offsets change sign on the way. Quads come in draw order,
 * which is why they can be picked by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/draw_list_builder.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/text_label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiScene;

// Compares the axes separately, so a failure tells which one is off. The default tolerance leaves
// room for float rounding at coordinates in the thousands.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct DisplayCase {
    // Becomes the test's name suffix, which GoogleTest wants unique and made of letters, digits
    // and underscores.
    const char* name;
    Vec2 display;
    // 0 scales by the display's width, 1 by its height; in between, the two ratios blend
    // geometrically.
    float match;
    float scaleFactor;  // display pixels per canvas unit
};

// The leading :: is needed: inside engine, a plain testing means engine::testing from the fixture
// header.
class InterfaceOnDisplay : public ::testing::TestWithParam<DisplayCase> {};

// A full-screen background, a centred 200 x 100 image at (100, 50) and a 100 x 50
// badge pinned 20 units inside the top right corner.
TEST_P(InterfaceOnDisplay, ScalesWithTheDisplay) {
    const DisplayCase& c = GetParam();
    UiScene ui(c.display, c.match);
    ui.Fill("background");
    ui.Image("button", {100, 50}, {200, 100});
    SceneObject& badge = ui.Image("badge", {-20, -20}, {100, 50});
    auto& badgeRect = *badge.GetComponent<UIRect>();
    badgeRect.SetAnchors({1, 1}, {1, 1});
    badgeRect.SetPivot({1, 1});

    const DrawList& list = BuildDrawList(ui.world);
    ASSERT_EQ(list.size(), 3u);
    const float s = c.scaleFactor;
    EXPECT_NEAR(ui.canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-4f);

    ExpectNear(list[0].centre, c.display / 2);
    ExpectNear(list[0].size, c.display);

    // For 2048 x 1536 matched by width, s is 1.0667 and the centre is (1024 + 106.67, 768 -
    // 53.33).
    ExpectNear(list[1].centre, {c.display.x / 2 + 100 * s, c.display.y / 2 - 50 * s});
    ExpectNear(list[1].size, {200 * s, 100 * s});

    // Half the size to the right and up (minus y) leads from the quad's centre to the corner the
    // badge is pinned by.
    DisplayQuad corner = list[2].quad();
    ExpectNear(corner.centre + Vec2(corner.size.x / 2, -corner.size.y / 2),
               {c.display.x - 20 * s, 20 * s});
    ExpectNear(corner.size, {100 * s, 50 * s});
    // The anchored position is kept whatever the display.
    EXPECT_EQ(badgeRect.anchoredPosition(), Vec2(-20, -20));
}

// The halfway case tells a geometric blend from a plain average: the ratios 1.0667 and 1.4222 give
// 1.2317, not 1.2444.
INSTANTIATE_TEST_SUITE_P(
    Displays, InterfaceOnDisplay,
    ::testing::Values(DisplayCase{"Design_MatchWidth", {1920, 1080}, 0, 1},
                      DisplayCase{"Design_MatchHeight", {1920, 1080}, 1, 1},
                      DisplayCase{"FourByThree_MatchWidth", {2048, 1536}, 0, 2048.0f / 1920},
                      DisplayCase{"FourByThree_MatchHeight", {2048, 1536}, 1, 1536.0f / 1080},
                      DisplayCase{"Wide_MatchWidth", {2340, 1080}, 0, 2340.0f / 1920},
                      DisplayCase{"Wide_MatchHeight", {2340, 1080}, 1, 1},
                      DisplayCase{"FourByThree_Halfway",
                                  {2048, 1536},
                                  0.5f,
                                  std::sqrt(2048.0f / 1920 * 1536.0f / 1080)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIRect, KeepsItsAnchoredPositionWhenTheParentResizes) {
    UiScene ui;
    SceneObject& panel = ui.Rect("Panel", nullptr, {}, {});
    panel.GetComponent<UIRect>()->StretchToParent();
    SceneObject& item = ui.Image("item", {10, 10}, {50, 50}, &panel);
    auto& rect = *item.GetComponent<UIRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rect.anchoredPosition(), Vec2(10, 10));
    // The panel's bottom left corner is at (-960, -540) from its centre; the anchored (10, 10) is
    // added to that.
    EXPECT_EQ(item.localPosition().xy(), Vec2(-950, -530));

    ui.world.input().SetDisplaySize({2340, 1080});  // match 0: the canvas is 1920 x 886.15
    const DrawList& list = BuildDrawList(ui.world);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(10, 10));
    float s = 2340.0f / 1920;
    // The panel has no image and draws nothing, so the item is the first quad.
    ExpectNear(list[0].centre, {10 * s, 1080 - 10 * s});
}

TEST(UIRect, MovingTheObjectMovesTheAnchoredPosition) {
    UiScene ui;
    SceneObject& item = ui.Image("item", {0, 0}, {50, 50});
    auto& rect = *item.GetComponent<UIRect>();
    rect.SetAnchors({0, 1}, {0, 1});  // top left corner
    rect.SetAnchoredPosition({100, -100});
    BuildDrawList(ui.world);  // lays the canvas out: 100 pixels a world unit, centred on the camera

    item.SetPosition({0, 0, 0});  // the display's centre
    // Measured from the top left anchor, the centre is half of 1920 to the right and half of 1080
    // down.
    EXPECT_EQ(rect.anchoredPosition(), Vec2(960, -540));
    rect.SetAnchoredPosition({960 + 100, -540});
    // 100 canvas units are 100 pixels here, hence one world unit to the right.
    ExpectNear(item.position().xy(), {1, 0}, 1e-5f);
}

TEST(UIRect, StretchedRectangleFollowsItsMargins) {
    UiScene ui({2048, 1536}, 0);  // canvas 1920 x 1440
    // Where the anchors are apart, the size is added to the span between them: 1920 - 40 = 1880.
    // Where they coincide, as on y, it is the size itself.
    SceneObject& bar = ui.Image("bar", {0, 0}, {-40, 100});
    auto& rect = *bar.GetComponent<UIRect>();
    rect.SetAnchors({0, 0}, {1, 0});  // along the bottom, 20 units in from each side
    rect.SetPivot({0.5f, 0});
    ExpectNear(rect.size(), {1880, 100}, 1e-3f);
    DisplayQuad quad = BuildDrawList(ui.world)[0].quad();
    float s = 2048.0f / 1920;
    ExpectNear(quad.size, {1880 * s, 100 * s});
    // The bottom pivot rests on the display's lower edge, so the centre lies half the bar's
    // height, 50 units, above it.
    ExpectNear(quad.centre, {1024, 1536 - 50 * s});
}

TEST(Interface, TurnsScalesAndMirrorsWithItsObject) {
    UiScene ui;
    SceneObject& group = ui.Rect("Group", nullptr, {200, 0}, {0, 0});
    group.SetLocalEulerAngles({0, 0, 90});
    SceneObject& cloud = ui.Image("cloud", {100, 0}, {200, 100}, &group);
    cloud.SetLocalScale({-1.5f, 1.5f, 0});
    ui.world.CreateObject("Label", &cloud).AddComponent<TextLabel>("hi");

    const DrawList& list = BuildDrawList(ui.world);
    ASSERT_EQ(list.size(), 2u);
    // (100, 0) turned a quarter about the group at (200, 0): (200, 100) from the centre.
    ExpectNear(list[0].centre, {960 + 200, 540 - 100});
    // The mirroring x scale of -1.5 shows up in flipX, while the size stays positive: 200 * 1.5 by
    // 100 * 1.5.
    ExpectNear(list[0].size, {300, 150});
    EXPECT_FLOAT_EQ(list[0].rotation, 90);
    EXPECT_TRUE(list[0].flipX);
    // The label inherits the scale without its sign: 36 * 1.5 = 54 pixels.
    EXPECT_FLOAT_EQ(list[1].fontPixels, 36 * 1.5f);
}

}  // namespace
}  // namespace engine
