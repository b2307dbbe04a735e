/*
 * Checks two free helpers: one logs a change of state as a single line, the other switches an
 * object on or off and accepts an empty reference.
 */
#include "shell/screen_helpers.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace game::testing {
namespace {

TEST(ScreenHelpers, StateChangeIsOneLineOfBothNames) {
    engine::LogCapture capture;
    LogStateChange("None", "TakePaper");
    EXPECT_EQ(capture.Count("From None to TakePaper"), 1);
    // The count above would still pass if the helper logged something more, so the total is
    // checked too.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(ScreenHelpers, SetActiveSkipsAnObjectTheSceneLeftOut) {
    engine::World world;
    engine::SceneObject& object = world.CreateScene("Test").CreateObject("Mark");
    // The helper takes an engine::Ref, whose empty form stands for an object that is not there.
    SetActive(engine::Ref<engine::SceneObject>(&object), false);
    EXPECT_FALSE(object.activeSelf());
    SetActive(engine::Ref<engine::SceneObject>(&object), true);
    EXPECT_TRUE(object.activeSelf());
    SetActive(engine::Ref<engine::SceneObject>(), false);  // nothing to hide, no crash
}

}  // namespace
}  // namespace game::testing
