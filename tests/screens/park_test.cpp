/*
 * Steps a single cloud through physics updates and checks its drift and its return from the far
 * side. Speed, scale and tilt are drawn at random, so the tests read the drawn values back and
 * check ranges or positions derived from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/ui/ui_rect.h"
#include "screens/park/cloud_script.h"

namespace game {
namespace {

// One cloud on its own, outside any canvas.
class CloudTest : public ::testing::Test {
  protected:
    CloudTest() {
        // Seeded before the cloud exists, because it draws its speed when it is set up.
        engine::Random::Seed(11);
        world.CreateScene("Park");
        engine::SceneObject& object = world.CreateObject("Cloud");
        rect = &object.AddComponent<engine::UIRect>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({300, 120});
        rect->SetAnchoredPosition({0, -200});
        cloud = &object.AddComponent<CloudScript>();
    }
    // Where the cloud leaves and re-enters for a scale, by the width it read.
    float EdgeFor(float scaleX) const { return (cloud->mSize + 1920) * std::fabs(scaleX) * 0.5f; }

    engine::World world;
    engine::UIRect* rect = nullptr;
    CloudScript* cloud = nullptr;
};

TEST_F(CloudTest, DriftsLeftAtItsSpeedInThePhysicsStep) {
    float speed = cloud->mMoveVector.x;
    EXPECT_GE(speed, -40);
    EXPECT_LE(speed, -20);
    // Fifty fixed steps make one second, so the distance equals the speed.
    for (int i = 0; i < 50; ++i)
        world.Step(world.time().fixedDeltaTime);
    EXPECT_NEAR(rect->anchoredPosition().x, speed, 1e-3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -200);
}

TEST_F(CloudTest, LeavesOnTheLeftAndComesBackFromTheRightByItsAbsoluteScale) {
    // Many restarts, so that both mirrorings of x come up.
    bool sawMirrored = false, sawUpright = false;
    for (int i = 0; i < 40; ++i) {
        float scaleX = cloud->sceneObject().localScale().x;
        // A hair inside the left edge, so one step is enough to cross it.
        rect->SetAnchoredPosition({-EdgeFor(scaleX) + 0.01f, -200});
        world.Step(world.time().fixedDeltaTime);
        float newScaleX = cloud->sceneObject().localScale().x;
        // The new scale is drawn before the cloud is placed, so the right edge follows the new
        // scale and not the old one.
        ASSERT_FLOAT_EQ(rect->anchoredPosition().x, EdgeFor(newScaleX)) << "restart " << i;
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -200);
        EXPECT_GE(std::fabs(newScaleX), 0.8f);
        EXPECT_LE(std::fabs(newScaleX), 1.4f);
        float tilt = cloud->sceneObject().localEulerAngles().z;
        EXPECT_LE(std::fabs(tilt), 10.0f);
        (newScaleX < 0 ? sawMirrored : sawUpright) = true;
    }
    EXPECT_TRUE(sawMirrored && sawUpright);
}

}  // namespace
}  // namespace game
