/*
 * Checks that sprites land where design pixels say and that a sampled motion keeps its ends. The
 * first test nests a sprite in a group and reads back position, pivot, order and parent; the
 * second samples an easing function and compares the keys one by one.
 */
#include <gtest/gtest.h>

#include "content/common/world_sprite.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace content::testing {
namespace {

TEST(WorldSprite, PlacesInDesignPixelsWithItsPivotAndOrder) {
    engine::World world;
    engine::Scene& scene = world.CreateScene("Test");
    engine::SceneObject& root = scene.CreateObject("Root");
    // Both helpers divide pixels by 100, so {-540, 90} becomes {-5.4, 0.9}. The sprite's {12, -30}
    // is relative to the group, not to the root.
    engine::SceneObject& group = kit::WorldGroup(root, "Group", {-540, 90});
    auto& sprite = kit::WorldSprite(
        group, "Arm", kit::PivotPicture("a/arm", {110, 300}, {0.5f, 0.9f}), {12, -30}, 45);
    EXPECT_EQ(group.localPosition(), (engine::Vec3{-5.4f, 0.9f, 0}));
    EXPECT_EQ(sprite.sceneObject().localPosition(), (engine::Vec3{0.12f, -0.3f, 0}));
    EXPECT_EQ(sprite.sortingOrder(), 45);
    EXPECT_EQ(sprite.sprite().pivot, (engine::Vec2{0.5f, 0.9f}));
    EXPECT_EQ(sprite.sceneObject().parent(), &group);
}

TEST(WorldSprite, SampledMotionKeepsBothEndsAndEasesBetween) {
    // The samples lie 0.25 s apart, and the middle one at 0.5 is half way between 0.25 and 0.75,
    // hence 15.
    auto keys = kit::SampleMotion<float>(
        1.0f, 0.25f, [](float t) { return kit::EaseBetween(t, 0.25f, 0.75f, 10, 20); });
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.front().time, 0);
    EXPECT_EQ(keys.back().time, 1.0f);
    EXPECT_EQ(keys[0].value, 10);
    EXPECT_EQ(keys[1].value, 10);
    EXPECT_NEAR(keys[2].value, 15, 1e-4);  // half way, eased
    EXPECT_EQ(keys[3].value, 20);
    EXPECT_EQ(keys[4].value, 20);
    // A step that does not divide the length still ends on the last moment.
    EXPECT_EQ(kit::SampleMotion<float>(1.0f, 0.3f, [](float t) { return t; }).back().time, 1.0f);
    // With a step of 0 there is no next moment to sample, and a single key remains.
    EXPECT_EQ(kit::SampleMotion<float>(0.5f, 0, [](float t) { return t; }).size(), 1u);
}

}  // namespace
}  // namespace content::testing
