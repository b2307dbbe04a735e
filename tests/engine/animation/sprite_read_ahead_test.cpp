#include "engine/animation/sprite_read_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_fakes.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

using testing::AnimationStage;
using testing::FakePicture;

const Sprite kClosed{"door_closed", {200, 400}};
const Sprite kOpen{"door_open", {300, 400}, {0, 0}};
const Sprite kAjar{"door_ajar", {250, 400}};

std::vector<std::string> Pictures(std::span<const DrawItem> items) {
    std::vector<std::string> pictures;
    for (const DrawItem& item : items)
        pictures.push_back(item.picture);
    return pictures;
}

// A door whose clips swing it open and shut, with tracks of other kinds
// beside, on two layers.
AnimationGraph DoorGraph() {
    AnimationClip open("Open", 1);
    open.AddSpriteTrack<SpriteRenderer>("Door", {{0, kClosed}, {0.5f, kAjar}, {1, kOpen}})
        .AddPositionTrack("Door", {{0, {0, 0, 0}}, {1, {1, 0, 0}}})
        .AddSpriteTrack<FakePicture>("Sign", {{0, "sign_open"}});
    AnimationClip shut("Shut", 1);
    shut.AddSpriteTrack<SpriteRenderer>("Door", {{0, kOpen}, {1, kClosed}});
    AnimationClip knock("Knock", 1);
    knock.AddSpriteTrack<SpriteRenderer>("", {{0, Sprite{"knocker", {50, 50}}}});
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Open", std::move(open)).AddState("Shut", std::move(shut));
    graph.AddLayer("Knocker").AddState("Knock", std::move(knock));
    return graph;
}

// Every sprite renderer's path once, with each of its sprites once, from
// every state of every layer; tracks of other kinds and other components
// give none.
TEST(SpriteReadAhead, GathersEachRenderersSpritesOnceFromEveryClip) {
    std::vector<KeyedSprites> keys = SpriteRendererKeys(DoorGraph());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].path, "Door");
    EXPECT_EQ(keys[0].sprites, (std::vector<Sprite>{kClosed, kAjar, kOpen}));
    EXPECT_EQ(keys[1].path, "");
    EXPECT_EQ(keys[1].sprites, (std::vector<Sprite>{Sprite{"knocker", {50, 50}}}));
}

struct DoorStage : AnimationStage {
    SceneObject* door = nullptr;
    SpriteRenderer* renderer = nullptr;

    DoorStage() {
        world.CreateObject("Main Camera").AddComponent<Camera>();
        object->SetPosition({2, 1, 0});
        door = &world.CreateObject("Door", object);
        door->SetLocalScale({2, 2, 1});
        renderer = &door->AddComponent<SpriteRenderer>();
        renderer->SetSprite(kClosed);
        world.CreateObject("Sign", object).AddComponent<FakePicture>();
    }
};

// The pictures the door will show come with the draw list as coming ones,
// placed and sized as the door would draw them now; the one it shows is
// drawn, not coming.
TEST(SpriteReadAhead, TheControllerHandsOnTheSpritesItsRenderersWillShow) {
    DoorStage stage;
    stage.controller->SetGraph(DoorGraph());
    stage.controller->SetLayerWeight(1, 0);
    stage.Run(1, 0.1);
    const DrawList& list = BuildDrawList(stage.world);
    EXPECT_EQ(Pictures(list.items()), (std::vector<std::string>{"door_closed"}));
    EXPECT_EQ(Pictures(list.coming()), (std::vector<std::string>{"door_ajar", "door_open"}))
        << "the knocker's object has no renderer";

    DisplayQuad ajar = stage.renderer->DisplayQuadIn(list.view(), kAjar);
    DisplayQuad open = stage.renderer->DisplayQuadIn(list.view(), kOpen);
    EXPECT_EQ(list.coming()[0].centre, ajar.centre);
    EXPECT_EQ(list.coming()[0].size, ajar.size);
    EXPECT_EQ(list.coming()[1].centre, open.centre);
    EXPECT_EQ(list.coming()[1].size, open.size);
    EXPECT_NEAR(open.size.x, 600, 0.01) << "at the door's scale";
    EXPECT_NE(open.centre, ajar.centre) << "the open door hangs from its corner";
    EXPECT_EQ(list.coming()[1].color, Color::White()) << "readied whatever the door's alpha";

    // Once it has swung open, the closed door is the coming one.
    stage.Run(1, 1.0);
    const DrawList& later = BuildDrawList(stage.world);
    EXPECT_EQ(Pictures(later.items()), (std::vector<std::string>{"door_open"}));
    EXPECT_EQ(Pictures(later.coming()), (std::vector<std::string>{"door_closed", "door_ajar"}));
}

// A renderer that goes finds nothing to read ahead; a new graph brings its own.
TEST(SpriteReadAhead, FollowsTheRenderersAndTheGraph) {
    DoorStage stage;
    stage.controller->SetGraph(DoorGraph());
    stage.Run(1, 0.1);
    stage.world.Destroy(stage.door);
    stage.Run(1, 0.1);
    EXPECT_TRUE(BuildDrawList(stage.world).coming().empty());

    SceneObject& lamp = stage.world.CreateObject("Lamp", stage.object);
    lamp.AddComponent<SpriteRenderer>().SetSprite(Sprite{"lamp_off", {10, 10}});
    AnimationClip light("Light", 1);
    light.AddSpriteTrack<SpriteRenderer>(
        "Lamp", {{0, Sprite{"lamp_off", {10, 10}}}, {0.5f, Sprite{"lamp_on", {10, 10}}}});
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Light", std::move(light));
    stage.controller->SetGraph(std::move(graph));
    stage.Run(1, 0.1);
    EXPECT_EQ(Pictures(BuildDrawList(stage.world).coming()), (std::vector<std::string>{"lamp_on"}));
}

}  // namespace
}  // namespace engine
