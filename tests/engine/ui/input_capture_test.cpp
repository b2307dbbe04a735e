// An overlay that holds the game takes the keys and the presses from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/pointer_hooks.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// What the game sees of one key in a frame.
struct Seen {
    bool held, down, up;
    // Lets one EXPECT_EQ compare all three answers, so a stray down or up fails along with the
    // value a line is about.
    bool operator==(const Seen&) const = default;
};
// Asks through the calls the game uses, which a capture alters; the Peek calls tell what really
// came from the keyboard.
Seen Of(const Input& input, Key key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}
constexpr Seen kNothing{false, false, false};

TEST(KeyCapture, TakesEveryKeyButThoseLetThroughAndLetsAHeldOneGoOnceNextFrame) {
    Input input;
    // Space is pressed a frame before the capture and Left in the capture's own frame: the new
    // frame ends Space's down but leaves it held, while Left's down is still fresh and must be
    // withdrawn.
    input.PressKey(Key::Space);
    input.BeginFrame();
    input.PressKey(Key::Left);
    input.CaptureKeys({Key::Escape});

    EXPECT_EQ(Of(input, Key::Space), (Seen{true, false, false})) << "this frame is as it was";
    EXPECT_EQ(Of(input, Key::Left), (Seen{true, false, false})) << "its press is taken";
    // Neither key has really been let go. The capture makes up one release for each, so a game
    // that saw a key held is not left waiting.
    input.BeginFrame();
    EXPECT_EQ(Of(input, Key::Space), (Seen{false, false, true})) << "let go at the capture";
    EXPECT_EQ(Of(input, Key::Left), (Seen{false, false, true}));
    input.BeginFrame();
    EXPECT_EQ(Of(input, Key::Space), kNothing) << "once";

    input.PressKey(Key::Up);
    input.PressKey(Key::Escape);
    EXPECT_EQ(Of(input, Key::Up), kNothing);
    EXPECT_EQ(Of(input, Key::Escape), (Seen{true, true, false})) << "let through";
    input.BeginFrame();
    input.ReleaseKey(Key::Up);
    input.ReleaseKey(Key::Space);
    EXPECT_EQ(Of(input, Key::Up), kNothing);
    EXPECT_EQ(Of(input, Key::Space), kNothing) << "its real release was told already";
    EXPECT_TRUE(input.PeekKeyUp(Key::Up)) << "a recording sees the keys as they came";
}

TEST(KeyCapture, AKeyStillHeldWhenTheCaptureEndsWaitsForItsRelease) {
    Input input;
    // An empty list lets no key through, not even Escape.
    input.CaptureKeys({});
    input.PressKey(Key::Space);
    input.BeginFrame();
    // Space is still physically down here. Handing it over as held would give the game a key whose
    // press it never saw, so it stays hidden until it has been let go.
    input.ReleaseKeys();
    EXPECT_EQ(Of(input, Key::Space), kNothing);
    input.BeginFrame();
    input.ReleaseKey(Key::Space);
    EXPECT_EQ(Of(input, Key::Space), kNothing) << "no release of a press the game never saw";
    input.BeginFrame();
    input.PressKey(Key::Space);
    EXPECT_EQ(Of(input, Key::Space), (Seen{true, true, false})) << "the next press is the game's";

    // Pressed and let go within the capture, the key is the game's once it ends.
    input.ReleaseKey(Key::Space);
    input.BeginFrame();
    input.CaptureKeys({});
    input.PressKey(Key::Space);
    input.BeginFrame();
    // The release comes before the capture ends, so there is no held key to wait for and the next
    // press counts at once.
    input.ReleaseKey(Key::Space);
    input.ReleaseKeys();
    EXPECT_EQ(Of(input, Key::Space), kNothing);
    input.BeginFrame();
    input.PressKey(Key::Space);
    EXPECT_EQ(Of(input, Key::Space), (Seen{true, true, false}));
}

// A screen's button under an overlay with its own button.
class PointerCapture : public ::testing::Test {
  protected:
    PointerCapture() {
        ui.world.system<InterfaceSystem>();
        Record(ui.Image("Pedal", {-300, 0}, {300, 300}), "pedal");
        // The overlay has no size of its own; Resume belongs to it as its child, and that is what
        // lets presses through to it during a capture.
        overlay = &ui.Rect("Overlay", nullptr, {}, {});
        Record(ui.Image("Resume", {300, 0}, {300, 300}, overlay), "resume");
    }
    // Drags are logged with the rest, so a move that still reached the pedal during a capture
    // would break the exact comparisons.
    void Record(SceneObject& object, const std::string& name) {
        auto& hooks = object.AddComponent<PointerHooks>();
        for (auto [kind, word] : {std::pair{PointerEventKind::Down, "down"},
                                  {PointerEventKind::Up, "up"},
                                  {PointerEventKind::Click, "click"},
                                  {PointerEventKind::Drag, "drag"}})
            hooks.AddEntry(kind, [this, name, word = std::string(word)](const PointerEventData&) {
                log.push_back(name + ":" + word);
            });
    }
    InterfaceSystem& interface() { return ui.world.system<InterfaceSystem>(); }
    // Display points of the two buttons' centres: 960 - 300 = 660 and 960 + 300 = 1260, both at
    // half the height, 540.
    static constexpr Vec2 kPedal{660, 540};
    static constexpr Vec2 kResume{1260, 540};

    testing::UiScene ui;
    HeadlessRunner runner{ui.world};
    SceneObject* overlay = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerCapture, AHeldPressIsLetGoAtOnceAndLaterPressesReachOnlyTheOverlay) {
    runner.script().Press(0, kPedal);
    runner.RunFrame();
    // No frame runs before the log is compared, so the pedal must get its up inside this call.
    interface().Capture(*overlay);
    EXPECT_EQ(log, (std::vector<std::string>{"pedal:down", "pedal:up"})) << "no click";

    log.clear();
    // The rest of the old press and a fresh tap both aim at the pedal and must leave no trace; the
    // tap on Resume shows that the pointer still works.
    runner.script()
        .Move(runner.now(), kPedal + Vec2{20, 0})
        .Release(runner.now() + 0.02, kPedal)
        .Tap(runner.now() + 0.05, kPedal)
        .Tap(runner.now() + 0.1, kResume);
    runner.RunSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"resume:down", "resume:up", "resume:click"}));

    log.clear();
    interface().ReleaseCapture();
    runner.script().Tap(runner.now(), kPedal);
    runner.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"pedal:down", "pedal:up", "pedal:click"}));
}

TEST_F(PointerCapture, ACaptureWhoseOverlayIsGoneLetsNothingThrough) {
    interface().Capture(*overlay);
    // The capture is not ended with its overlay. Both buttons stay silent, Resume because it went
    // with its parent and the pedal because the capture still holds.
    ui.world.Destroy(overlay);
    runner.script().Tap(0, kPedal).Tap(0.05, kResume);
    runner.RunSeconds(0.1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
