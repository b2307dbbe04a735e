/*
 * Checks that a hint's label follows the kind of input used last: pointer, keys or pad. Each step
 * scripts one input at the runner's present time, runs a frame so the hint can react, then reads
 * the label on the same object.
 */
#include "engine/ui/device_hint.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/ui/text_label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(DeviceHint, NamesTheControlOfTheInputUsedLast) {
    testing::UiScene ui;
    HeadlessRunner runner(ui.world);
    SceneObject& object = ui.Rect("Hint", nullptr, {0, 0}, {400, 60});
    auto& label = object.AddComponent<TextLabel>("Hold to pedal");
    auto& hint = object.AddComponent<DeviceHint>();
    hint.pointer = "Hold to pedal";
    hint.keys = "Hold Space to pedal";
    hint.pad = "Hold A to pedal";
    runner.RunFrame();
    EXPECT_EQ(label.text(), "Hold to pedal");

    // Escape is not the key the text names: any use of the keyboard should bring the keys'
    // wording, as North does for the pad.
    runner.script().KeyTap(runner.now(), Key::Escape);
    runner.RunFrame();
    EXPECT_EQ(label.text(), "Hold Space to pedal");
    runner.script().PadTap(runner.now(), PadButton::North);
    runner.RunFrame();
    EXPECT_EQ(label.text(), "Hold A to pedal");
    runner.script().Stick(runner.now(), {0.1f, 0});
    runner.RunFrame();
    EXPECT_EQ(label.text(), "Hold A to pedal") << "a thumb resting on the stick changes nothing";
    runner.script().Tap(runner.now(), {5, 5});
    runner.RunFrame();
    EXPECT_EQ(label.text(), "Hold to pedal");

    // A hint that comes on later shows the input in use from its first frame.
    runner.script().KeyTap(runner.now(), Key::Space);
    runner.RunFrames(2);
    SceneObject& later = ui.Rect("Later", nullptr, {0, 200}, {400, 60});
    auto& laterLabel = later.AddComponent<TextLabel>("");
    auto& laterHint = later.AddComponent<DeviceHint>();
    // The label starts empty and the other two wordings are left unset, so this text can come from
    // the keys' wording alone.
    laterHint.keys = "Arrow keys hop";
    runner.RunFrame();
    EXPECT_EQ(laterLabel.text(), "Arrow keys hop");
}

}  // namespace
}  // namespace engine
