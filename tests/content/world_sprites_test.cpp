/*
 * Checks that an element given its own drawing order carries a canvas that overrides sorting, and
 * that eased keys run between their values without overshoot and can be joined.
 */
#include <gtest/gtest.h>

#include "content/common/eased_keys.h"
#include "content/common/world_sprites.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace content::kit {
namespace {

TEST(WorldSprites, AnElementDrawnAtItsOwnOrderOverridesItsCanvas) {
    engine::World world;
    engine::SceneObject& element = world.CreateScene("Test").CreateObject("Button");
    DrawAtOrder(element, 100);
    auto* canvas = element.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 100);
}

TEST(EasedKeys, StartAndEndOnTheirValuesAndNeverOvershoot) {
    // The 4 units from 2 to 6 are split into 8 steps of 0.25 s, giving 9 keys. Values may repeat
    // but never fall, while times must strictly grow.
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
    // The joined list holds 9 + 3 keys and ends on the second leg's 0.
    auto both = Then(keys, Eased(6.0f, 0.0f, 3.5f, 4.0f, 2));
    EXPECT_EQ(both.size(), 12u);
    EXPECT_EQ(both.back().value, 0.0f);
}

}  // namespace
}  // namespace content::kit
