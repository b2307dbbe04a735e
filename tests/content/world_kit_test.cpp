#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/eased_keys.h"
#include "content/common/scene_kit.h"
#include "content/common/world_sprites.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"

namespace content::kit {
namespace {

TEST(EasedKeys, LayAnEasedStretchThroughItsEndsAndHoldTheLastValue) {
    auto keys = Keys<float>(2, 1).To(3, 10, engine::Ease::OutCubic, 4).Hold(5).To(6, 0).Done();
    ASSERT_EQ(keys.size(), 1u + 4 + 1 + 8);
    EXPECT_FLOAT_EQ(keys[0].time, 1);
    EXPECT_FLOAT_EQ(keys[0].value, 2);
    EXPECT_FLOAT_EQ(keys[4].time, 3);
    EXPECT_FLOAT_EQ(keys[4].value, 10) << "the stretch ends exactly on its value";
    EXPECT_FLOAT_EQ(keys[1].time, 1.5f);
    EXPECT_FLOAT_EQ(keys[1].value, 2 + 8 * engine::ApplyEase(engine::Ease::OutCubic, 0.25f));
    EXPECT_GT(keys[1].value, 2 + 8 * 0.25f) << "out-eased: quick at first";
    EXPECT_FLOAT_EQ(keys[5].time, 5);
    EXPECT_FLOAT_EQ(keys[5].value, 10);
    EXPECT_FLOAT_EQ(keys.back().value, 0);
    for (std::size_t i = 1; i < keys.size(); ++i)
        EXPECT_GE(keys[i].time, keys[i - 1].time);
}

TEST(WorldSprites, DesignPointsMapToTheWorldTheCameraShows) {
    struct Case {
        engine::Vec2 design;
        engine::Vec3 world;
    } cases[] = {{{960, 540}, {0, 0, 0}},
                 {{0, 0}, {-9.6f, 5.4f, 0}},
                 {{1920, 1080}, {9.6f, -5.4f, 0}},
                 {{620, 330}, {-3.4f, 2.1f, 0}}};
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
    engine::SceneObject& layer = SortedLayer(canvas, "Front", 40);
    Image(layer, "Button", Picture("button", {100, 100}), kCentre, {0, 0});
    engine::SceneObject& room = GroupInUnits(root, "Room", {1, 2, 0});
    auto& face = SpriteInUnits(room, "Face", Picture("face", {100, 100}), {0.5f, 0, 0}, 3);
    EXPECT_FLOAT_EQ(face.sceneObject().position().x, 1.5f);
    EXPECT_EQ(face.sortingOrder(), 3);

    std::vector<std::string> drawn;
    for (const engine::DrawItem& item : engine::BuildDrawList(world).items())
        drawn.push_back(item.picture);
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "face", "button"}));
}

}  // namespace
}  // namespace content::kit
