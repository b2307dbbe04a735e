/*
 * Checks how presses, moves and releases become down, drag, up and click events on PointerHooks.
 * Most tests script the pointer through a HeadlessRunner, run some frames and compare the log that
 * the fixture's hooks wrote, in order of delivery. The element under the press receives the later
 * events of that press, wherever the pointer goes. The other tests feed the input directly or ask
 * the dispatcher and InterfaceSystem what is pressed or hit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/log/log.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/pointer_hooks.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiScene;

struct Delivery {
    // The hooks' name is the one given to Record, and the pressed part is the object's name, or
    // "-" when the event has none.
    std::string what;  // "hooks:kind:pressed"
    Vec2 position;
    Vec3 worldPosition;
};

// The switch has no default, so compilers can warn when a new kind is left out; the final return
// covers values outside the enumeration.
const char* KindName(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return "down";
        case PointerEventKind::Up:
            return "up";
        case PointerEventKind::Click:
            return "click";
        case PointerEventKind::Drag:
            return "drag";
    }
    return "?";
}

// Two buttons side by side on a full-screen back, each recording its hooks.
class PointerTest : public ::testing::Test {
  protected:
    PointerTest() {
        ui.world.CreateObject("EventSystem").AddComponent<EventDispatcher>();
        ui.Fill("Back");
        left = &ui.Image("Left", {-300, 0}, {200, 200});
        right = &ui.Image("Right", {300, 0}, {200, 200});
        Record(*left, "left");
        Record(*right, "right");
    }
    // Adds one entry for each of the four kinds. Name and kind are captured by value because the
    // entries run long after this loop has ended, while this stays valid as the fixture owns the
    // world that calls them.
    void Record(SceneObject& object, const std::string& name) {
        auto& hooks = object.AddComponent<PointerHooks>();
        for (auto kind : {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click,
                          PointerEventKind::Drag})
            hooks.AddEntry(kind, [this, name, kind](const PointerEventData& event) {
                std::string pressed = event.pressedObject ? event.pressedObject->name() : "-";
                log.push_back({name + ":" + KindName(kind) + ":" + pressed, event.position,
                               event.worldPosition});
            });
    }
    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Delivery& d : log)
            out.push_back(d.what);
        return out;
    }
    // Left's centre on the display, and right's.
    static constexpr Vec2 kLeft{660, 540};
    // The buttons sit 300 units either side of the centre at x 960, and one unit is one pixel
    // here.
    static constexpr Vec2 kRight{1260, 540};

    UiScene ui;
    // Must stay below ui: members are built in declaration order, and the runner takes the scene's
    // world.
    HeadlessRunner runner{ui.world};
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    std::vector<Delivery> log;
};

TEST_F(PointerTest, ClickIsADownAndAnUpOnTheSameElement) {
    runner.script().Tap(0, kLeft);
    runner.RunFrames(3);
    EXPECT_EQ(Whats(),
              (std::vector<std::string>{"left:down:Left", "left:up:Left", "left:click:Left"}));
}

TEST_F(PointerTest, ReleaseElsewhereEndsThePressWithoutAClick) {
    runner.script().Press(0, kLeft).Release(0.05, kRight);
    // The frames must run past the release at 0.05 s, or the up would not be in the log yet.
    runner.RunFrames(6);
    // The release's move is a drag of the pressed element; the other one hears nothing.
    EXPECT_EQ(Whats(),
              (std::vector<std::string>{"left:down:Left", "left:drag:Left", "left:up:Left"}));
}

TEST_F(PointerTest, PressOnTheBackReachesNoHooks) {
    // Both buttons end at y 640, so a press at y 900 meets the back alone.
    runner.script().Tap(0, {960, 900});
    runner.RunFrames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, DragGoesToThePressedElementWithTheWorldPosition) {
    // From left's centre across to right's: world x from -3 to 3, y 0.
    runner.script().Drag(0, kLeft, kRight, 0.1);
    // Runs well past the drag's 0.1 s so that the closing up is delivered too.
    runner.RunSeconds(0.3);
    std::vector<Delivery> drags;
    for (const Delivery& d : log)
        if (d.what.find(":drag:") != std::string::npos) drags.push_back(d);
    // Guards the front() and back() below, which need a non-empty list.
    ASSERT_GE(drags.size(), 2u);
    for (const Delivery& d : drags)
        EXPECT_EQ(d.what, "left:drag:Left");
    EXPECT_EQ(drags.back().position, kRight);
    // Right's centre is 300 pixels from the middle, which at 100 pixels a world unit is 3.
    EXPECT_NEAR(drags.back().worldPosition.x, 3, 1e-5f);
    EXPECT_NEAR(drags.back().worldPosition.y, 0, 1e-5f);
    // The whole way is 600 pixels or 6 world units, so the first of six moves has covered 1 of
    // them: -3 + 1 = -2.
    EXPECT_NEAR(drags.front().worldPosition.x, -3 + 6.0f / 6, 1e-4f);  // six moves over 0.1 s
    EXPECT_EQ(Whats().back(), "left:up:Left");
}

TEST_F(PointerTest, WorldPositionFollowsTheCamera) {
    ui.camera->sceneObject().SetPosition({10, -2, -10});
    // The size is half the visible height: 21.6 units over 1080 pixels.
    ui.camera->SetOrthographicSize(10.8f);  // 50 pixels a unit
    runner.script().Tap(0, kLeft);
    runner.RunFrames(3);
    ASSERT_FALSE(log.empty());
    // 300 pixels left of the centre are 6 units at this zoom, so x is 10 - 6 = 4; y is the
    // camera's own -2.
    EXPECT_NEAR(log[0].worldPosition.x, 10 + (660 - 960) / 50.0f, 1e-4f);
    EXPECT_NEAR(log[0].worldPosition.y, -2, 1e-4f);
    EXPECT_EQ(log[0].what, "left:down:Left");  // the interface moved with the camera
}

// A dragged element placed at the event's world position stays under the finger,
// on any display.
TEST(PointerDrag, ElementFollowsTheFingerOnAWideDisplay) {
    UiScene ui({2340, 1080}, 1);
    ui.camera->sceneObject().SetPosition({4, 1, -10});
    SceneObject& tool = ui.Image("Tool", {0, 0}, {100, 100});
    tool.AddComponent<PointerHooks>().AddEntry(
        PointerEventKind::Drag,
        [&](const PointerEventData& event) { tool.SetPosition(event.worldPosition); });
    Input& input = ui.world.input();
    const Vec2 path[] = {{1170, 540}, {1400, 300}, {2000, 900}};
    // The down and both moves go into one frame, and the single step then handles them in order.
    // The press starts at the display's centre, where the tool is, so the moves count as drags of
    // it.
    input.BeginFrame();
    input.PointerDown(path[0]);
    input.PointerMove(path[1]);
    input.PointerMove(path[2]);
    ui.world.Step(1.0 / 60);
    // The world position lies in the plane z = 0, not at the camera's z of -10, so the tool
    // doesn't leave its plane.
    EXPECT_NEAR(tool.position().z, 0, 1e-6f);
    auto* ui_ = ui.world.findSystem<InterfaceSystem>();
    ASSERT_NE(ui_, nullptr);
    std::optional<Vec2> centre = ui_->LocateElement("Tool");
    ASSERT_TRUE(centre);
    // The last point is 830 pixels right of the centre and 360 below it, so the tool ends at world
    // (4 + 8.3, 1 - 3.6), and locating it must lead back to the same pixels.
    EXPECT_NEAR(centre->x, path[2].x, 1e-2f);
    EXPECT_NEAR(centre->y, path[2].y, 1e-2f);
}

TEST_F(PointerTest, EverySetOfHooksOnAnObjectDelivers) {
    int clicks = 0;
    // With the recording one from the fixture, the object now carries three sets of hooks; the two
    // added here count one click apiece.
    for (int i = 0; i < 2; ++i)
        right->AddComponent<PointerHooks>().AddEntry(PointerEventKind::Click,
                                                     [&](const PointerEventData&) { ++clicks; });
    runner.script().Tap(0, kRight);
    runner.RunFrames(3);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"right:down:Right", "right:up:Right",
                                                 "right:click:Right"}));
}

TEST_F(PointerTest, PressOnAChildWithoutHooksGoesToTheHookedParent) {
    SceneObject& icon = ui.Image("Icon", {0, 0}, {50, 50}, left);
    runner.script().Tap(0, kLeft);
    runner.RunFrames(3);
    // The event names Left as the pressed object although the icon is what lies under the pointer,
    // as the hit list below shows.
    EXPECT_EQ(Whats(),
              (std::vector<std::string>{"left:down:Left", "left:up:Left", "left:click:Left"}));
    EXPECT_EQ(ui.world.findSystem<InterfaceSystem>()->HitsAt(kLeft).front(), &icon);
}

TEST_F(PointerTest, ScriptedTapOnANamedElementReachesItsClick) {
    // Has to exist before the failing taps run, so that it catches their errors.
    LogCapture capture;
    runner.script().TapElement(0, "Right");
    runner.RunFrames(3);
    EXPECT_EQ(Whats().back(), "right:click:Right");
    // A tap by name lands on the element's centre.
    EXPECT_EQ(log.back().position, kRight);

    // Emptied so that the check below speaks for the second round alone.
    log.clear();
    right->GetComponent<UIImage>()->SetRaycastTarget(false);
    // Script times count on the runner's clock, so later taps are added at its current time. An
    // element that catches no presses is reported just like a name that doesn't exist.
    runner.script().TapElement(runner.now(), "Right").TapElement(runner.now(), "Nobody");
    runner.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(
        capture.texts(LogLevel::Error),
        (std::vector<std::string>{"Replay: no interface element named 'Right' catches presses",
                                  "Replay: no interface element named 'Nobody' catches presses"}));
}

TEST_F(PointerTest, HooksMayChangeTheInterfaceWhileDelivering) {
    // The down entry hides the element and destroys the other: the press still
    // ends on the hidden one without a click, and nothing else breaks.
    left->AddComponent<PointerHooks>().AddEntry(PointerEventKind::Down,
                                                [&](const PointerEventData&) {
                                                    left->SetActive(false);
                                                    // From here on the fixture's right must not be used
                                                    // in this test.
                                                    ui.world.Destroy(right);
                                                });
    runner.script().Tap(0, kLeft);
    runner.RunFrames(3);
    // The hidden element hears neither the up nor a click.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"left:down:Left"}));
    // The press must be forgotten even though its up reached no hooks.
    EXPECT_EQ(ui.world.findSystem<InterfaceSystem>()->pressedObject(), nullptr);
}

TEST_F(PointerTest, UpHookThatMovesTheElementAwayStillGetsTheClick) {
    // As a dragged tool that springs back to its rest place on release.
    left->AddComponent<PointerHooks>().AddEntry(PointerEventKind::Up, [&](const PointerEventData&) {
        // Moves the button to x 60 to 260 on the display, far from the pointer at 660, so a click
        // decided by a new hit test after this hook would be lost.
        left->GetComponent<UIRect>()->SetAnchoredPosition({-800, 300});
    });
    runner.script().Tap(0, kLeft);
    runner.RunFrames(3);
    EXPECT_EQ(Whats(),
              (std::vector<std::string>{"left:down:Left", "left:up:Left", "left:click:Left"}));
}

TEST_F(PointerTest, TheDispatcherTellsThePressedObject) {
    EventDispatcher* dispatcher = EventDispatcher::Find(ui.world);
    ASSERT_NE(dispatcher, nullptr);
    runner.script().Press(0, kRight);
    // One frame delivers the press and leaves it held.
    runner.RunFrames(1);
    EXPECT_EQ(dispatcher->pressedObject(), right);
    PointerEventData data = dispatcher->EventDataAt({960, 540});
    // The data describes the given point alone: it names no pressed object even while Right is
    // held. The display's centre maps to the world origin because the camera looks at it.
    EXPECT_FALSE(data.pressedObject);
    EXPECT_EQ(data.worldPosition, Vec3(0, 0, 0));
}

}  // namespace
}  // namespace engine
