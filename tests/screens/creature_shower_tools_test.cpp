/*
 * Moves a sponge and a shower head over five simple body parts in a bare physics world and checks
 * how foam is made, counted and rinsed off. The sponge counts its foam per part and hangs the foam
 * objects under that part's foam parent; the shower head takes them from the same parents and
 * passes them on to drain. Both tools share the lists of colliders and foam parents, matched by
 * index. Contact alone makes or removes foam, while starting a pass matters for what belongs to
 * the pass, such as puddles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "screens/creature_shower/shower_head_script.h"
#include "screens/creature_shower/sponge_script.h"
#include "shell/service_reset.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// A part reaches 0.5 from its centre and a rubbing sponge 0.5 as well, so a sponge on part 0 ends
// at 0.5, far from part 1's edge at 3.5.
constexpr float kPartSpacing = 4;  // parts far apart, so one is touched at a time

// Five body parts in a row, each a 1 x 1 box with its foam parent, a sponge
// and a shower head whose rinsing spot is at its centre.
class ToolsTest : public ::testing::Test {
  protected:
    ToolsTest() {
        // A fixed seed makes the random choices the same in each run, so the counts below do not
        // vary from run to run.
        engine::Random::Seed(3);
        world.CreateScene("Bathroom");
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& part = world.CreateObject("Part" + std::to_string(i));
            part.SetLocalPosition({PartX(i), 0, 0});
            colliders.emplace_back(&part.AddComponent<engine::BoxCollider2D>(Vec2{1, 1}));
            // Added in step with the collider, so one index names both. As a child of the part it
            // also moves along when a test shifts the part.
            foamParents.emplace_back(&world.CreateObject("Foams", &part));
        }
        engine::SceneObject& eyes = world.CreateObject("EyeMask");
        eyes.SetLocalPosition({PartX(1), 0, 0});
        // Centred on part 1 and 4 wide, the mask covers x from 2 to 6. That takes in the whole rub
        // on the face, from 3.6 to 4.4, and leaves part 0 outside.
        auto& eyeMask = eyes.AddComponent<engine::BoxCollider2D>(Vec2{4, 4});

        engine::SceneObject& spongeObject = world.CreateObject("Sponge");
        spongeObject.SetLocalPosition({-10, 5, 0});
        spongeObject.AddComponent<engine::BoxCollider2D>(Vec2{0.2f, 0.2f});
        sponge = &spongeObject.AddComponent<SpongeScript>();
        sponge->mFoams = {engine::Sprite{"foam_a", {70, 64}, {0.5f, 0.5f}},
                          engine::Sprite{"foam_b", {70, 64}, {0.5f, 0.5f}}};
        sponge->mNuboColliders = colliders;
        sponge->mFoamParents = foamParents;
        sponge->eyeMask = &eyeMask;

        engine::SceneObject& headObject = world.CreateObject("ShowerHead");
        headObject.SetLocalPosition({-10, -5, 0});
        headObject.AddComponent<engine::BoxCollider2D>(Vec2{0.2f, 0.2f});
        head = &headObject.AddComponent<ShowerHeadScript>();
        head->mNuboColliders = colliders;
        head->mFoamParents = foamParents;
        head->mWashedFoamsParent = &world.CreateObject("WashedFoams");
        head->mPuddlesParent = &world.CreateObject("Puddles");
        head->mSinkHolePos = {2, -4.5f, 0};
        head->mPuddles = {engine::Sprite{"puddle", {150, 60}, {0.5f, 0.5f}}};
    }

    static float PartX(int part) { return kPartSpacing * static_cast<float>(part); }
    int Foam(int part) const { return sponge->foamsInColliders[part]; }
    std::size_t FoamOn(int part) const { return foamParents[part]->childCount(); }

    // Rubs the sponge side to side over a part (0.8 units each 0.1 s) until
    // `until` says stop or `seconds` have passed.
    void Rub(int part, double seconds, const std::function<bool()>& until = {}) {
        double end = world.time().time + seconds;
        int frame = 0;
        // The stop condition is asked before each move, so one that already holds moves nothing.
        // The first test of it is needed because calling an empty std::function throws. On return
        // the sponge is left where it was, possibly still on the part, so callers park it to end
        // the contact.
        while (world.time().time < end && !(until && until())) {
            // Six frames on one side, then six on the other: frames 0 to 5 give -0.4, frames 6 to
            // 11 give +0.4.
            float x = PartX(part) + ((frame++ / 6) % 2 ? 0.4f : -0.4f);
            sponge->sceneObject().SetPosition({x, 0, 0});
            runner.RunFrame();
        }
    }
    void Park(engine::SceneObject& tool) { tool.SetPosition({-10, 5, 0}); }
    // Lays `count` foam objects on a part, as the sponge would leave them.
    void LayFoam(int part, int count) {
        // Only objects are made here; the sponge's own counts stay as they are, since the rinse is
        // judged by what hangs under the parts.
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& foam = world.CreateObject("Foam", foamParents[part].get());
            foam.AddComponent<engine::SpriteRenderer>();
        }
    }

    // Members are built in this order and destroyed in reverse: the services are reset before the
    // world exists, and the runner, which refers to the world, goes before it.
    ServiceReset reset;
    engine::World world;
    engine::HeadlessRunner runner{world};
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    std::vector<engine::Ref<engine::SceneObject>> foamParents;
    SpongeScript* sponge = nullptr;
    ShowerHeadScript* head = nullptr;
};

TEST_F(ToolsTest, ASpongePassCompletesOnlyWhenEveryPartHasItsMinimum) {
    sponge->StartSponge();
    // The face (part 1) last, and in a different order from the others.
    for (int part : {4, 0, 3, 2}) {
        Rub(part, 10, [&] { return Foam(part) >= sponge->minFoamsInColliders[part]; });
        ASSERT_GE(Foam(part), 15) << part;
        runner.RunFrame();
        EXPECT_FALSE(sponge->FinishedSponge()) << "part 1 has no foam yet";
    }
    // The condition runs before each frame, so it also checks that the pass stays unfinished at
    // the counts seen on the way to 35.
    Rub(1, 20, [&] {
        if (Foam(1) < 35) {
            EXPECT_FALSE(sponge->FinishedSponge()) << Foam(1);
        }
        return Foam(1) >= 35;
    });
    runner.RunFrame();
    EXPECT_TRUE(sponge->FinishedSponge());
    // Lifted off first, so that no contact is left to add foam after the counts go back to 0.
    Park(sponge->sceneObject());
    sponge->Restart();
    EXPECT_FALSE(sponge->FinishedSponge());
    EXPECT_FALSE(sponge->Started());
    for (int part = 0; part < 5; ++part)
        EXPECT_EQ(Foam(part), 0) << "every pass counts afresh";
    EXPECT_GT(FoamOn(1), 0u) << "the foam itself stays";
}

TEST_F(ToolsTest, APartAtItsMaximumTakesNoMoreFoamInThatPass) {
    Rub(0, 60, [&] { return Foam(0) >= 60; });
    Rub(0, 3);
    // The limit is looked at before each round of the two foam pictures.
    EXPECT_GE(Foam(0), 60);
    // A round begun at 59 still runs to its end. With up to 8 foams for each of the two pictures
    // that gives 59 + 16 = 75 at most.
    EXPECT_LT(Foam(0), 60 + 8 * 2);
    int full = Foam(0);
    Park(sponge->sceneObject());
    // Time away from the part lets the old contact end, so the next rub is a new one.
    runner.RunSeconds(0.2);
    Rub(0, 2);
    EXPECT_EQ(Foam(0), full) << "a later contact with a full part makes nothing";
    // A routine that ended by itself keeps its handle: only a new contact
    // starts foaming again.
    Park(sponge->sceneObject());
    runner.RunSeconds(0.2);
    sponge->Restart();
    Rub(0, 1);
    EXPECT_GT(Foam(0), 0) << "the next pass starts again from 0";
}

TEST_F(ToolsTest, AStillSpongeMakesNoFoamAndFallsSilent) {
    sponge->sceneObject().SetPosition({PartX(2), 0, 0});
    sponge->StartFoamingSound();
    ASSERT_TRUE(sponge->sound);
    runner.RunSeconds(1);
    EXPECT_EQ(Foam(2), 0);
    EXPECT_EQ(FoamOn(2), 0u);
    EXPECT_FALSE(sponge->sound);
    Rub(2, 0.5);
    EXPECT_GT(Foam(2), 0);
    EXPECT_TRUE(sponge->sound) << "a moving sponge foams with its sound";
}

TEST_F(ToolsTest, FoamInTheEyesCountsButBarelyShows) {
    Rub(1, 1);
    Rub(0, 1);
    ASSERT_GT(FoamOn(1), 0u);
    for (engine::SceneObject* foam : foamParents[1]->children())
        EXPECT_FLOAT_EQ(foam->GetComponent<engine::SpriteRenderer>()->color().a, 0.01f);
    for (engine::SceneObject* foam : foamParents[0]->children())
        EXPECT_FLOAT_EQ(foam->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
    EXPECT_EQ(static_cast<std::size_t>(Foam(1)), FoamOn(1));
}

TEST_F(ToolsTest, ARinseCompletesWhenThePartsAreBareWhileFoamStillDrains) {
    LayFoam(0, 30);
    LayFoam(3, 12);
    head->StartShower();
    head->sceneObject().SetPosition({PartX(0), 0, 0});
    // At most 600 frames, ten seconds of game time, so a rinse that stalls fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 600 && FoamOn(0) > 0; ++i)
        runner.RunFrame();
    ASSERT_EQ(FoamOn(0), 0u);
    EXPECT_FALSE(head->FinishedShowering()) << "part 3 still has foam";
    head->sceneObject().SetPosition({PartX(3), 0, 0});
    for (int i = 0; i < 600 && !head->FinishedShowering(); ++i)
        runner.RunFrame();
    EXPECT_TRUE(head->FinishedShowering());
    EXPECT_GT(head->mWashedFoamsParent->childCount(), 0u) << "rinsed foam still on its way";
    runner.RunSeconds(15);
    EXPECT_EQ(head->mWashedFoamsParent->childCount(), 0u) << "drained foam is gone";
    EXPECT_EQ(head->mPuddlesParent->childCount(), 0u) << "puddles drain too";
}

TEST_F(ToolsTest, LiftingTheShowerHeadStopsRinsingThatPartAtOnce) {
    LayFoam(2, 40);
    head->sceneObject().SetPosition({PartX(2), 0, 0});
    // Long enough to rinse some foam but not all of it. With the part untouched or already bare,
    // the later check for an unchanged count would prove nothing.
    runner.RunSeconds(0.25);
    std::size_t left = FoamOn(2);
    ASSERT_LT(left, 40u);
    ASSERT_GT(left, 0u);
    Park(head->sceneObject());
    runner.RunSeconds(2);
    EXPECT_EQ(FoamOn(2), left);
    EXPECT_EQ(head->mPuddlesParent->childCount(), 0u) << "no puddles outside a pass";
}

TEST_F(ToolsTest, OnlyARunningPassLeavesPuddles) {
    // A large supply, so the foam does not run out before a puddle has had its chance to appear.
    LayFoam(4, 200);
    head->StartShower();
    head->sceneObject().SetPosition({PartX(4), 0, 0});
    bool sawPuddle = false;
    for (int i = 0; i < 600 && !sawPuddle; ++i) {
        runner.RunFrame();
        sawPuddle = head->mPuddlesParent->childCount() > 0;
    }
    EXPECT_TRUE(sawPuddle);
}

// A tool held on the line between two parts works the one it touched first
// to the end, then the other, instead of starting over on each in turn.
TEST_F(ToolsTest, AShowerHeadOnTheLineBetweenTwoPartsRinsesOneThenTheOther) {
    // Part 1 now spans 0.5 to 1.5 and part 0 ends at 0.5. A head 0.2 wide at 0.5 covers 0.4 to 0.6
    // and so overlaps both.
    colliders[1]->sceneObject().SetPosition({PartX(0) + 1, 0, 0});  // they touch at x 0.5
    LayFoam(0, 30);
    LayFoam(1, 30);
    head->StartShower();
    head->sceneObject().SetPosition({PartX(0) + 0.5f, 0, 0});
    runner.RunSeconds(0.35);
    const std::size_t first = FoamOn(0), second = FoamOn(1);
    EXPECT_LT(first + second, 60u) << "rinsing goes on";
    // Which part was touched first is left open; it is enough that one of the two still has all
    // its foam.
    EXPECT_TRUE(first == 30u || second == 30u) << "one part at a time";
    for (int i = 0; i < 1200 && !head->FinishedShowering(); ++i)
        runner.RunFrame();
    EXPECT_TRUE(head->FinishedShowering()) << "both rinsed without moving the head";
}

TEST_F(ToolsTest, ASpongeOnTheLineBetweenTwoPartsFoamsTheFirstItTouched) {
    colliders[1]->sceneObject().SetPosition({PartX(0) + 1, 0, 0});
    sponge->StartSponge();
    double end = world.time().time + 2;
    int frame = 0;
    while (world.time().time < end) {  // up and down along the line
        float y = (frame++ / 6) % 2 ? 0.4f : -0.4f;
        // Moving only in y keeps the sponge over both parts, and moving at all is needed because a
        // still sponge makes no foam.
        sponge->sceneObject().SetPosition({PartX(0) + 0.5f, y, 0});
        runner.RunFrame();
    }
    EXPECT_GT(Foam(0) + Foam(1), 8);
    EXPECT_TRUE(Foam(0) == 0 || Foam(1) == 0) << Foam(0) << " and " << Foam(1);
}

}  // namespace
}  // namespace game::testing
