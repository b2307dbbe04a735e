/*
 * Places sprites and cameras in a world and checks where the draw list puts them on the display,
 * in pixels with y pointing down. The table of cases covers pivot, scale, flip and rotation under
 * the default camera. The remaining tests cover the camera's size, position and choice, and the
 * sprites that must not be drawn. Each test sets up its world first and then builds the list from
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Allows a thousandth of a pixel for float rounding.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct SpriteCase {
    const char* name;
    // As a fraction of the picture: {0.5, 0.5} is its middle and {0, 0} its bottom left corner.
    Vec2 pivot;
    Vec3 position;
    Vec3 scale;
    float rotation;
    bool flipX;
    Vec2 centre;  // display pixels
    // Stays positive even when the scale is negative; the mirroring is told by the flag below.
    Vec2 size;
    bool mirroredX;
};

// The default camera at the origin shows 19.2 x 10.8 units on 1920 x 1080:
// world (0, 0) is the display's centre, 100 pixels a unit, y up.
class SpriteOnDisplay : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteOnDisplay, LandsWhereTheCameraShowsIt) {
    const SpriteCase& c = GetParam();
    World world;
    world.CreateScene("Test");
    world.CreateObject("Camera").AddComponent<Camera>();
    SceneObject& object = world.CreateObject("Sprite");
    object.SetLocalPosition(c.position);
    object.SetLocalScale(c.scale);
    object.SetLocalEulerAngles({0, 0, c.rotation});
    // The 100 x 50 picture measures 1 x 0.5 units, so at scale 1 it covers as many display pixels
    // as it has of its own.
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite{"pic", {100, 50}, c.pivot});
    renderer.SetFlipX(c.flipX);

    const DrawList& list = BuildDrawList(world);
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list[0];
    EXPECT_EQ(item.picture, "pic");
    ExpectNear(item.centre, c.centre);
    ExpectNear(item.size, c.size);
    EXPECT_FLOAT_EQ(item.rotation, c.rotation);
    // A flip and a negative x scale each mirror the picture, and together they cancel out.
    EXPECT_EQ(item.flipX, c.mirroredX);
    EXPECT_FALSE(item.flipY);
}

// BottomLeftPivot: the pivot at (1, 2) lands on (960 + 100, 540 - 200) = (1060, 340), and the
// centre lies half a picture right and up, at (1110, 315). TurnsAboutThePivot: the centre starts
// 50 right and 25 up of the pivot. A quarter turn anticlockwise makes that 25 left and 50 up, so
// (935, 490), while the size stays unrotated. With the scale of -2, the 200 pixel width extends
// left of the pivot, so the centre is at 960 - 100 = 860.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteOnDisplay,
    ::testing::Values(
        SpriteCase{
            "Centred", {0.5f, 0.5f}, {1, 2, 0}, {1, 1, 1}, 0, false, {1060, 340}, {100, 50}, false},
        SpriteCase{"BottomLeftPivot",
                   {0, 0},
                   {1, 2, 0},
                   {1, 1, 1},
                   0,
                   false,
                   {1110, 315},
                   {100, 50},
                   false},
        SpriteCase{"NegativeScaleMirrorsAboutThePivot",
                   {0, 0},
                   {0, 0, 0},
                   {-2, 1, 1},
                   0,
                   false,
                   {860, 515},
                   {200, 50},
                   true},
        SpriteCase{"FlipMirrorsAboutThePivot",
                   {0, 0},
                   {0, 0, 0},
                   {1, 1, 1},
                   0,
                   true,
                   {910, 515},
                   {100, 50},
                   true},
        SpriteCase{"FlipAndNegativeScaleCancel",
                   {0.5f, 0.5f},
                   {0, 0, 0},
                   {-1, 1, 1},
                   0,
                   true,
                   {960, 540},
                   {100, 50},
                   false},
        SpriteCase{"TurnsAboutThePivot",
                   {0, 0},
                   {0, 0, 0},
                   {1, 1, 1},
                   90,
                   false,
                   {935, 490},
                   {100, 50},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, SizeAndPositionSetTheScale) {
    World world;
    world.CreateScene("Test");
    SceneObject& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    // The size is half the visible height: 5.4 stands for 10.8 units from top to bottom.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 5.4f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    cameraObject.SetPosition({2, 0, -10});
    camera.SetOrthographicSize(10.8f);  // twice the height: 50 pixels a unit
    world.CreateObject("Sprite")
        .AddComponent<SpriteRenderer>(Sprite{"pic"})
        .sceneObject()
        .SetPosition({1, 2, 0});

    const DrawList& list = BuildDrawList(world);
    ASSERT_EQ(list.size(), 1u);
    // The sprite is 1 unit left of the camera and 2 above it. At 50 pixels a unit that gives (960
    // - 50, 540 - 100).
    ExpectNear(list[0].centre, {910, 440});
    ExpectNear(list[0].size, {50, 50});

    world.input().SetDisplaySize({2048, 1536});
    // The camera existed before the display changed, so its aspect follows the current display
    // size.
    EXPECT_NEAR(camera.aspect(), 4.0f / 3.0f, 1e-6f);
    EXPECT_EQ(BuildDrawList(world).view().displaySize, Vec2(2048, 1536));
}

TEST(Camera, RefusesASizeThatIsNotPositive) {
    LogCapture capture;
    World world;
    world.CreateScene("Test");
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    // Both values are refused with a warning of their own, and the earlier size stays in force.
    camera.SetOrthographicSize(0);
    camera.SetOrthographicSize(-3);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 5.4f);
    EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 2u);
}

TEST(Camera, MainIsTheFirstLiveCamera) {
    World world;
    world.CreateScene("Test");
    EXPECT_EQ(Camera::Main(world), nullptr);
    SceneObject& first = world.CreateObject("First");
    first.AddComponent<Camera>();
    auto& second = world.CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(&Camera::Main(world)->sceneObject(), &first);
    // The first camera is gone after this call, so only the second is compared below.
    world.Destroy(&first);
    EXPECT_EQ(Camera::Main(world), &second);
}

TEST(SpriteRenderer, DrawsNothingWhenHiddenOrEmpty) {
    World world;
    world.CreateScene("Test");
    // The return type is spelled out because a lambda would otherwise deduce a plain value and try
    // to copy the component.
    auto add = [&](const char* name) -> SpriteRenderer& {
        return world.CreateObject(name).AddComponent<SpriteRenderer>(Sprite{name});
    };
    add("shown");
    add("inactive").sceneObject().SetActive(false);
    add("disabled").SetEnabled(false);
    add("clear").SetColor(Color::White().WithAlpha(0));
    world.CreateObject("empty").AddComponent<SpriteRenderer>();
    SceneObject& parent = world.CreateObject("hidden parent");
    world.CreateObject("child", &parent).AddComponent<SpriteRenderer>(Sprite{"child"});
    // The child itself stays active and is hidden only through its parent.
    parent.SetActive(false);

    const DrawList& list = BuildDrawList(world);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].picture, "shown");
}

}  // namespace
}  // namespace engine
