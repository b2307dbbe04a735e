/*
 * Drives the interface's focus through scripted keys, pad, stick and pointer, and checks which
 * element has it, what its hooks hear and when the ring is drawn. The fixture lays out four
 * buttons whose hooks append to one shared log; a test scripts input at the runner's present time,
 * runs frames, then compares the log or the focused name. An empty focused name stands for a
 * hidden ring, while the place of the focus may still be remembered. Space is shared with the
 * game, so several tests add a behaviour that reads it.
 */
#include "engine/ui/focus_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/behaviour.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/pointer_hooks.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiScene;

// Reads Space each frame, as a screen that fires with it does.
class SpaceReader : public Behaviour {
  public:
    int presses = 0;
    void OnUpdate() override {
        // This has to be asked every frame: the tests rely on the focus leaving Space alone while
        // something in the game reads it.
        if (world().input().GetKeyDown(Key::Space)) ++presses;
    }
};

// Three buttons in a row above a fourth, each writing what its hooks hear.
class FocusTest : public ::testing::Test {
  protected:
    FocusTest() {
        // Created out of reading order, so the expected A, B, C cannot come from the order of
        // creation. The top one is A at 210; half its height is 60, and B and C lie 10 and 20
        // below it, so they share its row. Low is 460 below and starts another.
        for (auto [name, at] : {std::pair{"B", Vec2{0, 200}}, std::pair{"A", Vec2{-400, 210}},
                                std::pair{"C", Vec2{400, 190}}, std::pair{"Low", Vec2{0, -250}}})
            Record(ui.Image(name, at, {200, 120}));
    }
    // Returns the object it was given so that a test can go on setting it up. The hooks hold this
    // fixture, so objects in another scene write to the same log.
    SceneObject& Record(SceneObject& object) {
        auto& hooks = object.AddComponent<PointerHooks>();
        const std::string name = object.name();
        for (auto [kind, word] :
             {std::pair{PointerEventKind::Down, "down"}, std::pair{PointerEventKind::Up, "up"},
              std::pair{PointerEventKind::Click, "click"}})
            hooks.AddEntry(kind, [this, name, word = std::string(word)](const PointerEventData&) {
                heard.push_back(name + ":" + word);
            });
        // Drags go to a list of their own, as positions; in the shared log they would come between
        // the down and the up that tests compare exactly.
        hooks.AddEntry(PointerEventKind::Drag,
                       [this](const PointerEventData& e) { dragged.push_back(e.position); });
        return object;
    }
    FocusSystem& focus() { return ui.world.system<FocusSystem>(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (SceneObject* object : focus().FocusOrder())
            names.push_back(object->name());
        return names;
    }
    // Two frames let both halves of the tap be handled, so a tap that presses the focus has logged
    // down, up and click by the time this returns.
    std::string After(Key key) {
        runner.script().KeyTap(runner.now(), key);
        runner.RunFrames(2);
        return focus().focusedName();
    }

    // Declared before the runner, which is built from this scene's world; members are initialised
    // in the order they are declared.
    UiScene ui;
    HeadlessRunner runner{ui.world};
    std::vector<std::string> heard;
    std::vector<Vec2> dragged;
};

TEST_F(FocusTest, RowsReadFromTheLeftAndTheFirstKeyOnlyShowsTheRing) {
    runner.RunFrame();
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B", "C", "Low"}))
        << "a row is the elements within half a height of its top one";
    EXPECT_EQ(focus().focusedName(), "") << "nothing shows before a key";
    EXPECT_EQ(After(Key::Tab), "A");
    EXPECT_EQ(After(Key::Tab), "B");
    EXPECT_EQ(After(Key::Down), "Low");
    EXPECT_EQ(After(Key::Right), "Low") << "nothing to the right of it";
    EXPECT_EQ(After(Key::Up), "B") << "straight above counts before the row's ends";
    EXPECT_EQ(After(Key::Left), "A");

    // The point is in display pixels and misses all the buttons: A, the nearest, covers x from 460
    // to 660. The tap therefore changes nothing but the kind of input in use.
    runner.script().Tap(runner.now(), {100, 100});
    runner.RunFrames(2);
    EXPECT_EQ(focus().focusedName(), "") << "the pointer hides the ring";
    EXPECT_EQ(After(Key::Tab), "A") << "and the next key shows it where it was";
}

TEST_F(FocusTest, ReturnPressesLikeAFingerAndCoveredOrSkippedElementsTakeNoFocus) {
    runner.RunFrame();
    // The first key only brings the ring to A, so Return below has something to press.
    After(Key::Tab);
    runner.script().KeyDown(runner.now(), Key::Return);
    runner.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"A:down"}));
    runner.script().KeyUp(runner.now(), Key::Return);
    runner.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"A:down", "A:up", "A:click"}));

    ui.world.Find("B")->AddComponent<FocusHint>().skip = true;
    // A sheet over C's middle: what a tap there would reach is the sheet.
    ui.Image("Sheet", {400, 190}, {300, 300});
    // No frame runs after the skip and the sheet are added, so the order has to be worked out from
    // the scene as it stands at the call. Low stays in it, as the sheet reaches down only to y 40.
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "Low"}))
        << "the sheet has no hooks: no control; C under it is covered";
}

TEST_F(FocusTest, SpaceTheGameReadsStaysTheGamesUntilTimeStandsStill) {
    auto& reader = ui.world.CreateObject("Reader").AddComponent<SpaceReader>();
    // Gives the reader its first updates, and so its first questions about Space, before a press
    // comes.
    runner.RunFrames(2);
    After(Key::Tab);
    After(Key::Space);
    EXPECT_EQ(reader.presses, 1);
    EXPECT_TRUE(heard.empty()) << "the focused element was not pressed";

    ui.world.SetTimeScale(0);
    After(Key::Space);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:down", "A:up", "A:click"}))
        << "paused, Space serves the focus";
}

// The ring is for a player who works the interface by keys or pad; one who
// plays with the mouse, or hops with keys the screen reads, never gets it.
TEST_F(FocusTest, OnlyAKeyOrPadPressTheInterfaceCouldTakeBringsTheRing) {
    struct Case {
        const char* what;
        std::function<void(InputScript&, double)> act;
        // Whether a focused name is expected once the whole script of the case has played.
        bool ring;
    };
    const Case cases[] = {
        {"Tab", [](InputScript& s, double t) { s.KeyTap(t, Key::Tab); }, true},
        {"Escape", [](InputScript& s, double t) { s.KeyTap(t, Key::Escape); }, true},
        {"the pad's D-pad", [](InputScript& s, double t) { s.PadTap(t, PadButton::Right); }, true},
        {"Space the screen reads", [](InputScript& s, double t) { s.KeyTap(t, Key::Space); },
         false},
        {"Tab, then the mouse moves",
         [](InputScript& s, double t) {
             // The order in time matters: the Tab brings the ring and the later move has to take
             // it away again.
             s.KeyTap(t, Key::Tab).Move(t + 0.05, {300, 300});
         },
         false},
        {"a tap, then Space the screen reads",
         [](InputScript& s, double t) {
             s.Tap(t, {100, 100}).KeyTap(t + 0.05, Key::Space);
         },
         false},
    };
    // One reader serves all the cases, so Space belongs to the game in each of them, also in those
    // that never press it.
    ui.world.CreateObject("Reader").AddComponent<SpaceReader>();
    for (const Case& c : cases) {
        // The cases share one scene, and a ring left by the case before would decide the next one;
        // the assertion below makes sure it is gone.
        runner.script().Tap(runner.now(), {100, 100});  // start as a mouse player
        runner.RunFrames(3);
        ASSERT_EQ(focus().focusedName(), "");
        c.act(runner.script(), runner.now());
        // Long enough for the second input of a case, which comes 0.05 s after the first.
        runner.RunSeconds(0.2);
        EXPECT_EQ(!focus().focusedName().empty(), c.ring) << c.what;
    }
}

TEST_F(FocusTest, AHeldDraggableFollowsTheArrowsAndTheStickThenLetsGo) {
    auto& tool = Record(ui.Image("Tool", {-700, -250}, {120, 120}));
    tool.AddComponent<FocusHint>().drag = true;
    // Without this mark the first key would go to A; the tool is far down, in the row of Low.
    tool.GetComponent<FocusHint>()->first = true;
    runner.RunFrame();
    EXPECT_EQ(After(Key::Tab), "Tool") << "the element marked first";
    runner.script().KeyDown(runner.now(), Key::Return);
    // Return is scripted before Right, so the tool is already held when the arrow counts; an arrow
    // with nothing held would move the focus instead.
    runner.script().KeyDown(runner.now(), Key::Right);
    runner.RunSeconds(0.5);
    ASSERT_TRUE(focus().dragPoint());
    // The canvas has its origin in the middle with y up, the display at the top left with y down:
    // 960 - 700 = 260 and 540 + 250 = 790.
    const Vec2 start{260, 790};  // the tool's centre on the display
    EXPECT_NEAR(focus().dragPoint()->x - start.x, FocusSystem::kDragSpeed * 0.5f, 20);
    EXPECT_FLOAT_EQ(focus().dragPoint()->y, start.y);
    EXPECT_EQ(focus().focusedName(), "Tool") << "arrows drag; they do not move the focus";
    runner.script().KeyUp(runner.now(), Key::Right);
    // The stick's y runs as the display's does, so -1 is upwards and the drag point's y gets
    // smaller. A quarter of a second gives a quarter of kDragSpeed, within 20 pixels.
    runner.script().Stick(runner.now(), {0, -1});
    runner.RunSeconds(0.25);
    EXPECT_NEAR(start.y - focus().dragPoint()->y, FocusSystem::kDragSpeed * 0.25f, 20);
    ASSERT_FALSE(dragged.empty());
    runner.script().KeyUp(runner.now(), Key::Return);
    runner.RunFrame();
    // The point exists only during the drag, so an empty one shows that letting go of Return ended
    // it.
    EXPECT_FALSE(focus().dragPoint());
    EXPECT_EQ(heard.front(), "Tool:down");
    EXPECT_EQ(heard[1], "Tool:up");
}

// A quick press may go down and up between two frames: it still counts, for
// the game and for the focused control, from the keys and from the pad.
TEST_F(FocusTest, APressDownAndUpWithinOneFrameStillCounts) {
    struct Case {
        const char* what;
        std::function<void(InputScript&, double)> tap;
        // Decides whether a reader is put in the scene, and with it whether Space belongs to the
        // game or to the focus.
        bool gameReads;
        std::vector<std::string> heard;
        int gamePresses;
    };
    const Case cases[] = {
        {"Return on the focus",
         [](InputScript& s, double t) { s.KeyDown(t, Key::Return).KeyUp(t, Key::Return); },
         false,
         {"A:down", "A:up", "A:click"},
         0},
        {"the pad's South on the focus",
         [](InputScript& s, double t) {
             s.PadDown(t, PadButton::South).PadUp(t, PadButton::South);
         },
         false,
         {"A:down", "A:up", "A:click"},
         0},
        {"Space the game reads",
         [](InputScript& s, double t) { s.KeyDown(t, Key::Space).KeyUp(t, Key::Space); },
         true,
         {},
         1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh scene and runner in place of the fixture's. The hooks still write
        // to the fixture's log, which is why it is cleared first.
        UiScene scene;
        HeadlessRunner run{scene.world};
        heard.clear();
        Record(scene.Image("A", {0, 200}, {200, 120}));
        SpaceReader* reader =
            c.gameReads ? &scene.world.CreateObject("Reader").AddComponent<SpaceReader>() : nullptr;
        run.RunFrames(2);
        run.script().KeyTap(run.now(), Key::Tab);
        run.RunFrames(2);
        // Down and up carry the same time, so no frame can fall between them and the key is
        // already up when a frame first looks.
        c.tap(run.script(), run.now());
        run.RunFrames(3);
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(reader ? reader->presses : 0, c.gamePresses) << c.what;
    }
}

// A control that stays on through a screen change (a corner button) is let
// go without a click when the key that pressed it was held across the change.
TEST_F(FocusTest, AKeyPressHeldAcrossAScreenChangeEndsWithoutAClick) {
    runner.RunFrame();
    After(Key::Tab);
    runner.script().KeyDown(runner.now(), Key::Return);
    runner.RunFrame();
    // Called between two frames while Return is physically down; the next frame has to end the
    // press on A with an up and no click.
    ui.world.input().ScreenChanged();
    runner.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"A:down", "A:up"}));
    runner.script().KeyUp(runner.now(), Key::Return);
    runner.RunFrames(2);
    EXPECT_EQ(heard.size(), 2u) << "its let-go clicks nothing";
    // The focus stayed on A through the change, so Return presses it again without another Tab.
    EXPECT_EQ(After(Key::Return), "A");
    EXPECT_EQ(heard.back(), "A:click") << "a fresh press does";
}

TEST_F(FocusTest, TheRingIsDrawnOverEverythingOnlyWhileTheKeysAreInUse) {
    runner.RunFrame();
    const std::size_t plain = BuildDrawList(ui.world).size();
    After(Key::Tab);
    const DrawList& list = BuildDrawList(ui.world);
    ASSERT_EQ(list.size(), plain + 12) << "eight bars and four corners";
    // The four corners end the list, after the bars. The first is the top left one, and as the two
    // 24s below cancel out, its centre is A's own corner: (560 - 100, 330 - 60) = (460, 270).
    const DrawItem& corner = list[list.size() - 4];
    EXPECT_EQ(corner.picture, "common/focus_ring_corner");
    // A at (-400, 210) on a 1920 x 1080 canvas: centre (560, 330), 200 x 120.
    EXPECT_NEAR(corner.centre.x, 560 - 100 - 24 + 24, 0.01);
    EXPECT_NEAR(corner.centre.y, 330 - 60 - 24 + 24, 0.01);
    runner.script().Tap(runner.now(), {100, 100});
    runner.RunFrames(2);
    EXPECT_EQ(BuildDrawList(ui.world).size(), plain);
}

}  // namespace
}  // namespace engine
