#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "game_run.h"
#include "screens/shower/screen6_manager.h"

namespace content::testing {
namespace {

using Manager = game::Screen6Manager;

// How the shower's figure and faucets are put together, checked while the
// real screen plays: the arm's joint, its tint, and where the plates go.
class ShowerArtRun : public GameRun {
  protected:
    ShowerArtRun() { engine::Random::SetFixedSeed(5); }
    ~ShowerArtRun() override { engine::Random::SetFixedSeed(std::nullopt); }
    void SetUp() override {
        ContinueTo(7);
        shower = world.FindFirst<Manager>();
        ASSERT_NE(shower, nullptr);
        ASSERT_TRUE(shower->mVevoElbow && shower->mVevoArm);
    }
    // The arm's two ink outlines: the parents of the two skins.
    engine::SpriteRenderer* Outline(engine::SpriteRenderer& skin) {
        return skin.sceneObject().parent()->GetComponent<engine::SpriteRenderer>();
    }
    // Balances the water by the thermometer until she relaxes.
    void ShowerToTheEnd() {
        engine::SceneObject* liquid = world.Find("ThermometerLiquid");
        ASSERT_NE(liquid, nullptr);
        const float middle = liquid->position().y;
        double lastTap = -10;
        while (shower->state() != Manager::SCREEN_STATES::EndShower && now() < 120) {
            runner.RunFrame();
            if (shower->changing() || shower->turnUnderWay() || now() - lastTap < 1.5) continue;
            float y = liquid->position().y;
            runner.script().TapElement(runner.now() + 0.001,
                                       y < middle ? "UIWarmButton" : "UIColdButton");
            lastTap = now();
        }
        ASSERT_EQ(shower->state(), Manager::SCREEN_STATES::EndShower);
    }
    double now() const { return world.time().time; }

    Manager* shower = nullptr;
};

// The skins of both parts are drawn above both outlines, so the elbow's
// inner lines are covered whatever its bend; the cold tints the skin and
// leaves the ink alone.
TEST_F(ShowerArtRun, TheArmIsOneShapeAtTheElbowAndOnlyItsSkinTakesTheTint) {
    engine::SpriteRenderer& upperSkin = *shower->mVevoElbow;
    engine::SpriteRenderer& foreSkin = *shower->mVevoArm;
    engine::SpriteRenderer* upperLine = Outline(upperSkin);
    engine::SpriteRenderer* foreLine = Outline(foreSkin);
    ASSERT_TRUE(upperLine && foreLine);
    EXPECT_EQ(foreLine->sceneObject().parent(), &upperLine->sceneObject())
        << "the forearm turns with the upper arm";
    for (engine::SpriteRenderer* skin : {&upperSkin, &foreSkin})
        for (engine::SpriteRenderer* line : {upperLine, foreLine})
            EXPECT_GT(skin->sortingOrder(), line->sortingOrder());
    // The skins share their outline's frame, so they turn about the same pivot.
    EXPECT_EQ(upperSkin.sceneObject().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(foreSkin.sceneObject().localPosition(), (engine::Vec3{0, 0, 0}));

    // The first turn hits a limit, hot or cold: either tints her.
    runner.script().TapElement(runner.now() + 0.01, "UIColdButton");
    runner.RunGameSeconds(0.2);
    for (int i = 0; i < 600 && (shower->changing() || shower->turnUnderWay()); ++i)
        runner.RunFrame();
    runner.RunGameSeconds(0.5);
    const engine::Color white = engine::Color::White();
    EXPECT_NE(upperSkin.color(), white);
    EXPECT_EQ(upperSkin.color(), foreSkin.color()) << "the two parts match";
    EXPECT_EQ(upperLine->color(), white);
    EXPECT_EQ(foreLine->color(), white);
}

// When the handles come off at the end, their plates go with them: nothing
// is left where a handle was but the pipe's socket.
TEST_F(ShowerArtRun, ThePlatesLeaveWithTheirHandles) {
    for (engine::SceneObject* handle : {shower->mWarmFauset.get(), shower->mColdFaucet.get()}) {
        ASSERT_NE(handle, nullptr);
        engine::SceneObject* plate = handle->FindChild("Plate");
        ASSERT_NE(plate, nullptr);
        auto* plateSprite = plate->GetComponent<engine::SpriteRenderer>();
        auto* handleSprite = handle->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(plateSprite && handleSprite);
        EXPECT_LT(plateSprite->sortingOrder(), handleSprite->sortingOrder())
            << "the plate is behind its handle";
    }
    ShowerToTheEnd();
    runner.RunGameSeconds(4.5);  // she relaxes, then the handles slide off
    for (engine::SceneObject* handle : {shower->mWarmFauset.get(), shower->mColdFaucet.get()}) {
        engine::SceneObject* plate = handle->FindChild("Plate");
        EXPECT_GT(handle->position().x, 10) << "the handle has slid off to the side";
        EXPECT_FLOAT_EQ(plate->position().x, handle->position().x);
        EXPECT_FLOAT_EQ(plate->position().y, handle->position().y);
    }
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing
