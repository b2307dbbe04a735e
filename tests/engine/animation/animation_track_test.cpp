/*
 * Checks how clips write positions, rotations, scales, active flags, colours and sprites onto an
 * object and its children. A graph of clips is given to the controller, the world is stepped, and
 * the resulting properties are read straight from the scene objects or from fake tint and picture
 * components. The later tests stack two layers and vary the weight of the upper one, to settle
 * what is blended, what is switched over and when values set by other code survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation_fakes.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using testing::AnimationStage;
using testing::FakePicture;
using testing::FakeTint;

// A rig with a small hierarchy: Rig / Arm / Hand, and Rig / Light.
struct RigStage : AnimationStage {
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* light = nullptr;
    FakeTint* armTint = nullptr;
    FakePicture* handPicture = nullptr;

    // The base constructor has already created the world and the Rig object, so object is a valid
    // parent here. The names and nesting have to match the track paths in RigClip, such as
    // Arm/Hand.
    RigStage() {
        arm = &world.CreateObject("Arm", object);
        hand = &world.CreateObject("Hand", arm);
        light = &world.CreateObject("Light", object);
        armTint = &arm->AddComponent<FakeTint>();
        handPicture = &hand->AddComponent<FakePicture>();
    }
};

// Has a track of several kinds in one clip of 1 s. Paths start at the controller's object, with ""
// meaning that object itself. Arm/Gone matches nothing in the rig and is there to provoke the
// warning about a missing path.
AnimationClip RigClip() {
    AnimationClip clip("Reach", 1);
    clip.AddPositionTrack("Arm/Hand", {{0, {0, 0, 0}}, {1, {2, 4, 0}}})
        .AddRotationTrack("Arm", {{0, {0, 0, 0}}, {1, {0, 0, 90}}})
        .AddScaleTrack("", {{0, {1, 1, 1}}, {1, {3, 3, 1}}})
        .AddActiveTrack("Light", {{0, true}, {0.5f, false}})
        .AddColorTrack<FakeTint>("Arm", {{0, Color::White()}, {1, Color::Black()}})
        .AddSpriteTrack<FakePicture>("Arm/Hand", {{0, "open"}, {0.5f, "closed"}})
        .AddPositionTrack("Arm/Gone", {{0, {9, 9, 9}}});
    return clip;
}

TEST(AnimationTracks, DriveTheObjectAndItsChildrenByPath) {
    LogCapture capture;
    RigStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Reach", RigClip());
    stage.controller->SetGraph(graph);

    // A quarter of the way, smooth tracks are interpolated: the hand is at a quarter of (2, 4, 0),
    // the arm at 22.5 of 90 degrees, the scale at 1 + 0.25 * 2 = 1.5 and white has dropped to
    // 0.75. Active and sprite tracks hold their first key until 0.5 s.
    stage.Run(1, 0.25);
    EXPECT_EQ(stage.hand->localPosition(), (Vec3{0.5f, 1, 0}));
    EXPECT_EQ(stage.arm->localEulerAngles(), (Vec3{0, 0, 22.5f}));
    EXPECT_EQ(stage.object->localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_TRUE(stage.light->activeSelf());
    EXPECT_EQ(stage.armTint->color(), (Color{0.75f, 0.75f, 0.75f, 1}));
    EXPECT_EQ(stage.handPicture->sprite(), "open");

    stage.Run(1, 0.5);
    EXPECT_FALSE(stage.light->activeSelf());
    EXPECT_EQ(stage.handPicture->sprite(), "closed");

    // The total is now 1.25 s, past the clip's end, so the last keys apply and nothing is
    // extrapolated.
    stage.Run(1, 0.5);
    EXPECT_EQ(stage.hand->localPosition(), (Vec3{2, 4, 0}));
    EXPECT_EQ(stage.arm->localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(stage.armTint->color(), Color::Black());
    EXPECT_EQ(capture.texts(LogLevel::Warning),
              (std::vector<std::string>{"AnimationController on 'Rig', clip 'Reach': no object "
                                        "at path 'Arm/Gone'; that track is left out"}));
}

TEST(AnimationTracks, AFinishedOnceClipLeavesItsPropertiesToCode) {
    RigStage stage;
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Reach", RigClip());
    stage.controller->SetGraph(graph);
    stage.Run(1, 2.0);
    EXPECT_EQ(stage.hand->localPosition(), (Vec3{2, 4, 0}));
    // The clip has finished, so this position must survive the next frames. A controller that kept
    // writing the last key would put the hand back at (2, 4, 0).
    stage.hand->SetLocalPosition({-1, -1, 0});
    stage.Run(3, 0.1);
    EXPECT_EQ(stage.hand->localPosition(), (Vec3{-1, -1, 0}));

    stage.controller->Play("Reach");  // until it plays again
    stage.Run(1, 0.25);
    EXPECT_EQ(stage.hand->localPosition(), (Vec3{0.5f, 1, 0}));
}

TEST(AnimationTracks, AlphaTrackLeavesTheColourAlone) {
    RigStage stage;
    stage.armTint->SetColor({0.2f, 0.4f, 0.6f, 1});
    AnimationClip clip("Fade", 1);
    clip.AddAlphaTrack<FakeTint>("Arm", {{0, 1}, {1, 0}});
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Fade", std::move(clip));
    stage.controller->SetGraph(graph);
    // Alpha falls from 1 to 0, so 0.25 is left at 0.75 s; red, green and blue keep the values set
    // by the test.
    stage.Run(1, 0.75);
    EXPECT_EQ(stage.armTint->color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

// A single key holds x for the whole clip. It loops because a finished once clip stops writing its
// properties, and the blend tests need a layer that writes in every frame.
AnimationClip HoldX(std::string name, float x) {
    AnimationClip clip(std::move(name), 1, Wrap::Loop);
    clip.AddPositionTrack("", {{0, {x, 0, 0}}});
    return clip;
}

TEST(AnimationTracks, UpperLayerBlendsOverTheLowerByItsWeight) {
    struct Case {
        float weight, x;
    };
    for (Case c : {Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}}) {
        SCOPED_TRACE(c.weight);
        AnimationStage stage;
        AnimationGraph graph;
        graph.AddLayer("Base").AddState("Rest", HoldX("Rest", 0));
        graph.AddLayer("Reaction", 0).AddState("Jump", HoldX("Jump", 10));
        stage.controller->SetGraph(graph);
        stage.controller->SetLayerWeight(1, c.weight);
        // The blend has to start from the lower layer's value, 0, which gives 0.25 * 10 = 2.5 in
        // each frame. Starting from the object's current x would climb from 2.5 to 4.375 and then
        // 5.78125.
        stage.Run(3, 0.1);  // the same blend every frame, not a drift
        EXPECT_FLOAT_EQ(stage.object->localPosition().x, c.x);
    }
}

// Sets the object's x every frame, as a screen's limb pose does.
class PosesX : public Behaviour {
  public:
    void OnUpdate() override { sceneObject().SetLocalPosition({7, 0, 0}); }
};

TEST(AnimationTracks, ALayerAtWeightZeroLeavesTheCodesPose) {
    AnimationStage stage;
    stage.object->AddComponent<PosesX>();
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Empty");
    graph.AddLayer("Reaction", 0).AddState("Jump", HoldX("Jump", 10));
    stage.controller->SetGraph(graph);
    // The Base state has no clip and the upper layer weighs nothing, so neither may write and the
    // 7 from OnUpdate stays.
    stage.Run(2, 0.1);
    EXPECT_EQ(stage.object->localPosition().x, 7.0f);
    stage.controller->SetLayerWeight(1, 1);
    // OnUpdate still sets 7 in this frame, so a result of 10 shows that the controller writes its
    // pose after OnUpdate.
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.object->localPosition().x, 10.0f);
    EXPECT_EQ(stage.controller->layerWeight(1), 1.0f);
    stage.controller->SetLayerWeight(1, 5);  // weights stay within 0..1
    EXPECT_EQ(stage.controller->layerWeight(1), 1.0f);
}

// A sprite can't be mixed, so the weight decides which side shows. At 0.4 the lower side is nearer
// and, as its state has no clip, the picture keeps what it had; at 0.6 the upper layer's "wave" is
// written.
TEST(AnimationTracks, SteppedTracksFollowTheNearerEndOfABlend) {
    RigStage stage;
    AnimationClip clip("Show", 1, Wrap::Loop);
    clip.AddSpriteTrack<FakePicture>("Arm/Hand", {{0, "wave"}});
    AnimationGraph graph;
    graph.AddLayer("Base").AddState("Idle");
    graph.AddLayer("Top", 0.4f).AddState("Show", std::move(clip));
    stage.controller->SetGraph(graph);
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.handPicture->sprite(), "");
    stage.controller->SetLayerWeight(1, 0.6f);
    stage.Run(1, 0.1);
    EXPECT_EQ(stage.handPicture->sprite(), "wave");
}

}  // namespace
}  // namespace engine
