/*
 * Checks the helpers that build keyframe lists and those that place and order pictures in a world.
 * The key tests build a list and compare its size, times and values with results worked out by
 * hand. The placing tests create a small scene, add groups, sprites or canvas images and read back
 * positions and sorting orders. Where the mix of canvas and world pictures matters, the real draw
 * list is built and the picture names are compared in sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/eased_keys.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace content::kit {
namespace {

// The pictures of a frame, in drawing order.
std::vector<std::string> Drawn(engine::World& world) {
    // Comparing names alone keeps the tests independent of positions and sizes; only the sequence
    // of the items counts.
    std::vector<std::string> drawn;
    for (const engine::DrawItem& item : engine::BuildDrawList(world).items())
        drawn.push_back(item.picture);
    return drawn;
}

TEST(EasedKeys, LayAnEasedStretchThroughItsEndsAndHoldTheLastValue) {
    // Keys takes the first value and its time, while To takes the time first and then the value.
    // The sizes add up as 1 starting key, 4 steps, 1 for the hold and 8 for the last stretch,
    // which names no step count and so gets the default.
    auto keys = Keys<float>(2, 1).To(3, 10, engine::Ease::OutCubic, 4).Hold(5).To(6, 0).Done();
    ASSERT_EQ(keys.size(), 1u + 4 + 1 + 8);
    EXPECT_FLOAT_EQ(keys[0].time, 1);
    EXPECT_FLOAT_EQ(keys[0].value, 2);
    EXPECT_FLOAT_EQ(keys[4].time, 3);
    EXPECT_FLOAT_EQ(keys[4].value, 10) << "the stretch ends exactly on its value";
    // Four steps over the 2 seconds from 1 to 3 are 0.5 s apart, so the first lands on 1.5, a
    // quarter of the way.
    EXPECT_FLOAT_EQ(keys[1].time, 1.5f);
    EXPECT_FLOAT_EQ(keys[1].value, 2 + 8 * engine::ApplyEase(engine::Ease::OutCubic, 0.25f));
    EXPECT_GT(keys[1].value, 2 + 8 * 0.25f) << "out-eased: quick at first";
    // Hold adds one key that repeats the last value at the later time, so the 10 stays flat from 3
    // to 5 and the next stretch starts from there.
    EXPECT_FLOAT_EQ(keys[5].time, 5);
    EXPECT_FLOAT_EQ(keys[5].value, 10);
    EXPECT_FLOAT_EQ(keys.back().value, 0);
    for (std::size_t i = 1; i < keys.size(); ++i)
        EXPECT_GE(keys[i].time, keys[i - 1].time);
}

TEST(EasedKeys, AnEasedLegIsASmoothStretchAndLegsFollowOneAnother) {
    // Arguments are from, to, start, end and steps. A leg has one key more than its steps, since
    // both ends are included: 4 steps give 5 keys and 2 give 3.
    auto keys = Then(Eased<float>(0, 8, 1, 2, 4), Eased<float>(8, 4, 2.5f, 3, 2));
    ASSERT_EQ(keys.size(), 5u + 3);
    EXPECT_FLOAT_EQ(keys[0].time, 1);
    EXPECT_FLOAT_EQ(keys[2].time, 1.5f);
    EXPECT_FLOAT_EQ(keys[2].value, 4) << "half way in time is half way on a smoothstep";
    // Smoothstep is 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, so the value is
    // 1.25 where a straight line would give 2.
    EXPECT_FLOAT_EQ(keys[1].value, 8 * 0.15625f);
    EXPECT_FLOAT_EQ(keys[4].value, 8);
    EXPECT_FLOAT_EQ(keys[5].time, 2.5f) << "the second leg starts where it says";
    EXPECT_FLOAT_EQ(keys.back().value, 4);
}

TEST(EasedKeys, SampledMotionKeepsBothEndsAndEasesBetween) {
    // Sampling 1 s every 0.25 s gives keys at 0, 0.25, 0.5, 0.75 and 1. The easing runs only from
    // 0.25 to 0.75, so the first two keys stay at 10 and the last two at 20.
    auto keys = SampleMotion<float>(1.0f, 0.25f,
                                    [](float t) { return EaseBetween(t, 0.25f, 0.75f, 10, 20); });
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.front().time, 0);
    EXPECT_EQ(keys.back().time, 1.0f);
    EXPECT_EQ(keys[0].value, 10);
    EXPECT_EQ(keys[1].value, 10);
    EXPECT_NEAR(keys[2].value, 15, 1e-4);  // half way, eased
    EXPECT_EQ(keys[3].value, 20);
    EXPECT_EQ(keys[4].value, 20);
    // A step that does not divide the length still ends on the last moment.
    EXPECT_EQ(SampleMotion<float>(1.0f, 0.3f, [](float t) { return t; }).back().time, 1.0f);
    // A step of 0 cannot advance through the length, so one key is the whole result.
    EXPECT_EQ(SampleMotion<float>(0.5f, 0, [](float t) { return t; }).size(), 1u);
}

TEST(WorldSprites, PlacesInDesignPixelsWithItsPivotAndOrder) {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Test");
    engine::SceneObject& root = scene.CreateObject("Root");
    // A hundred design pixels make one world unit, so -540 becomes -5.4 and 90 becomes 0.9. These
    // are offsets from the parent, with y keeping its sign.
    engine::SceneObject& group = WorldGroupAtPixels(root, "Group", {-540, 90});
    auto& sprite = WorldSpriteAtPixels(group, "Arm", PictureFrom("a/arm", {110, 300}, {0.5f, 0.9f}),
                                       {12, -30}, 45);
    EXPECT_EQ(group.localPosition(), (engine::Vec3{-5.4f, 0.9f, 0}));
    EXPECT_EQ(sprite.sceneObject().localPosition(), (engine::Vec3{0.12f, -0.3f, 0}));
    EXPECT_EQ(sprite.sortingOrder(), 45);
    EXPECT_EQ(sprite.sprite().pivot, (engine::Vec2{0.5f, 0.9f}));
    EXPECT_EQ(sprite.sceneObject().parent(), &group);
    // In world units the same place needs no scaling.
    auto& unit = WorldSprite(group, "Hand", Picture("a/hand", {80, 80}), {0.12f, -0.3f}, 46);
    EXPECT_EQ(unit.sceneObject().localPosition(), sprite.sceneObject().localPosition());
    EXPECT_EQ(WorldGroup(group, "Pivot", {1.5f, -2}).localPosition(), (engine::Vec3{1.5f, -2, 0}));
}

TEST(WorldSprites, DesignPointsMapToTheWorldTheCameraShows) {
    struct Case {
        engine::Vec2 design;
        engine::Vec3 world;
    } cases[] = {{{960, 540}, {0, 0, 0}},
                 {{0, 0}, {-9.6f, 5.4f, 0}},
                 {{1920, 1080}, {9.6f, -5.4f, 0}},
                 {{620, 330}, {-3.4f, 2.1f, 0}}};
    // Unlike the offsets above, a design point counts from the top left with y downwards, and the
    // world's origin is the centre. So (620, 330) gives (620 - 960) / 100 = -3.4 and (540 - 330) /
    // 100 = 2.1.
    for (const Case& c : cases) {
        engine::Vec3 at = FromDesign(c.design);
        EXPECT_NEAR(at.x, c.world.x, 1e-5f);
        EXPECT_NEAR(at.y, c.world.y, 1e-5f);
    }
}

// A layer inside a canvas behind the world draws its pictures in front of it.
TEST(WorldSprites, ASortedLayerDrawsItsCanvasPartsAmongTheWorldSprites) {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Test");
    engine::SceneObject& root = scene.CreateObject("Screen");
    engine::SceneObject& canvas = Canvas(scene, &root, "Canvas", -10);
    Image(canvas, "Back", Picture("back", {100, 100}), kCentre, {0, 0});
    // The layer's 40 replaces the canvas's -10 for what it holds. The face at 3 lies between the
    // two, which is why it must come out between "back" and "button".
    engine::SceneObject& layer = SortedLayer(canvas, "Front", 40);
    Image(layer, "Button", Picture("button", {100, 100}), kCentre, {0, 0});
    engine::SceneObject& room = WorldGroup(root, "Room", {1, 2});
    auto& face = WorldSprite(room, "Face", Picture("face", {100, 100}), {0.5f, 0}, 3);
    EXPECT_FLOAT_EQ(face.sceneObject().position().x, 1.5f);
    EXPECT_EQ(face.sortingOrder(), 3);

    EXPECT_EQ(Drawn(world), (std::vector<std::string>{"back", "face", "button"}));
}

// One element of a canvas behind the world drawn at its own order instead.
TEST(WorldSprites, AnElementDrawnAtItsOwnOrderStandsAmongTheWorldSprites) {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Test");
    engine::SceneObject& root = scene.CreateObject("Screen");
    engine::SceneObject& canvas = Canvas(scene, &root, "Canvas", -10);
    Image(canvas, "Back", Picture("back", {100, 100}), kCentre, {0, 0});
    auto& sign = Image(canvas, "Sign", Picture("sign", {100, 100}), kCentre, {0, 0});
    // The sign is created before both world sprites, yet its 20 must place it between their 10 and
    // 30. Only the order decides here, not the sequence of creation.
    DrawAtOrder(sign.sceneObject(), 20);
    WorldSprite(root, "Low", Picture("low", {100, 100}), {0, 0}, 10);
    WorldSprite(root, "High", Picture("high", {100, 100}), {0, 0}, 30);

    EXPECT_EQ(Drawn(world), (std::vector<std::string>{"back", "low", "sign", "high"}));
}

TEST(WorldSprites, AnElementDrawnAtItsOwnOrderOverridesItsCanvas) {
    engine::World world;
    engine::SceneObject& element = world.CreateScene("Test").CreateObject("Button");
    // The element has no canvas around it and was given none, so the one found below comes from
    // DrawAtOrder itself.
    DrawAtOrder(element, 100);
    auto* canvas = element.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 100);
}

TEST(EasedKeys, StartAndEndOnTheirValuesAndNeverOvershoot) {
    // Eight steps over 2 seconds put a key every 0.25 s. The ends are compared exactly, as a
    // rounding error there would show as a small jump where legs meet.
    auto keys = Eased(2.0f, 6.0f, 1.0f, 3.0f, 8);
    ASSERT_EQ(keys.size(), 9u);
    EXPECT_EQ(keys.front().time, 1.0f);
    EXPECT_EQ(keys.front().value, 2.0f);
    EXPECT_EQ(keys.back().time, 3.0f);
    EXPECT_EQ(keys.back().value, 6.0f);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].value, keys[i - 1].value);
        EXPECT_GT(keys[i].time, keys[i - 1].time);
    }
    // Slow at the ends, fast in the middle.
    EXPECT_LT(keys[1].value - keys[0].value, keys[5].value - keys[4].value);
    // Then keeps all keys of both lists, 9 + 3 = 12, even though the second starts half a second
    // after the first ends.
    auto both = Then(keys, Eased(6.0f, 0.0f, 3.5f, 4.0f, 2));
    EXPECT_EQ(both.size(), 12u);
    EXPECT_EQ(both.back().value, 0.0f);
}

}  // namespace
}  // namespace content::kit
