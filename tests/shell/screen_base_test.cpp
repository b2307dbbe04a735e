/*
 * Exercises what screens share: which children of the canvas become tappable marks, how a tap is
 * logged and delivered, which element a hit test finds, and how marks and background are switched.
 * Some tests run a whole scene through the flow and tap it by script; others build a screen by
 * hand to choose its children freely. Log lines serve as evidence, so the capture is cleared after
 * the setup wherever a whole list is compared or a line must be absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/flow_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Taps land through the interface's pointer hooks, as a player's would.
class ScreenBaseTest : public FlowTest {
  protected:
    // The tap is scheduled slightly ahead of the current time, and three frames leave room for
    // both its press and its release to arrive.
    void Tap(const std::string& element) {
        runner.script().TapElement(runner.now() + 0.01, element);
        runner.RunFrames(3);
    }
    // Looks the canvas up anew on each call, so a screen must already be shown.
    engine::SceneObject& Canvas() { return *Shown().sceneObject().FindChild("Canvas"); }
};

TEST_F(ScreenBaseTest, ATapOnAMarkReachesTheScreen) {
    Start("Main");
    capture.Clear();
    Tap("UIButton");
    EXPECT_EQ(capture.texts(LogLevel::Info), std::vector<std::string>{"UI Click: UIButton"});
    EXPECT_EQ(Shown().presses, std::vector<std::string>{"UIButton"});
}

TEST_F(ScreenBaseTest, ATapOnTheBackgroundIsABadClick) {
    Start("Chapter1");
    // A bad click needs something to land on. Chapter1 keeps its background on, while in Main the
    // same tap would find no background.
    ASSERT_TRUE(Shown().background()->activeSelf());
    capture.Clear();
    runner.script().Tap(runner.now() + 0.01, {1800, 1000});  // away from the button
    runner.RunFrames(3);
    EXPECT_EQ(capture.texts(LogLevel::Info),
              (std::vector<std::string>{"UI Click: BackgroundImage", "Bad UI click"}));
    EXPECT_TRUE(Shown().presses.empty());
}

TEST_F(ScreenBaseTest, AnImageInactiveAtTheStartIsNeverHooked) {
    world.sceneLoader().Register("Main", 0, [](engine::Scene& scene) {
        BuildFixtureScene(scene, 0, 0);
        engine::SceneObject* canvas = scene.roots()[0]->FindPath("Screen0/Canvas");
        auto& late = scene.CreateObject("UILate", canvas);
        late.AddComponent<engine::UIRect>().SetSizeDelta({100, 100});
        late.AddComponent<engine::UIImage>();
        // Switched off while the scene is built, so the image is inactive when the screen starts
        // and looks for images to hook.
        late.SetActive(false);
    });
    Start("Main");
    // Now active, but the hooks were set at the start and are not added later, so the tap goes
    // unreported.
    Canvas().FindChild("UILate")->SetActive(true);
    capture.Clear();
    Tap("UILate");
    EXPECT_FALSE(capture.Contains("UI Click: UILate"));
    EXPECT_TRUE(Shown().presses.empty());
}

TEST_F(ScreenBaseTest, StartingTheShownScreenAgainDoublesItsTaps) {
    Start("Main");
    // Each start hooks the marks again on top of the earlier hooks. After two starts, a single tap
    // is logged twice and reaches the screen twice.
    flow().SetScreen(0, false, false);
    EXPECT_EQ(Shown().starts, 2);
    EXPECT_EQ(capture.Count("Starting screen: 0"), 2);
    capture.Clear();
    Tap("UIButton");
    EXPECT_EQ(capture.Count("UI Click: UIButton"), 2);
    EXPECT_EQ(Shown().presses, (std::vector<std::string>{"UIButton", "UIButton"}));
}

TEST_F(ScreenBaseTest, TheHitTestFindsTheTopmostElement) {
    Start("Main");
    FixtureScreen& screen = Shown();
    ASSERT_NE(screen.hitTest(), nullptr);
    const auto button = world.input().LocateElement("UIButton");
    ASSERT_TRUE(button.has_value());
    // The z of 9 shows that depth plays no part: only x and y choose the element.
    engine::SceneObject* hit = screen.GetHitForCanvas(screen.hitTest(), {button->x, button->y, 9});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "UIButton");
    // Without a hit tester the answer is null, even at a point where the button lies.
    EXPECT_EQ(screen.GetHitForCanvas(nullptr, {button->x, button->y, 0}), nullptr);
    Canvas().FindChild("UIButton")->SetActive(false);
    EXPECT_EQ(screen.GetHitForCanvas(screen.hitTest(), {button->x, button->y, 0}), nullptr)
        << "the main menu keeps its background off";
}

// Over the background lies the button, and over a corner of the button a
// cover added later: each point finds the one drawn on top.
TEST_F(ScreenBaseTest, TheHitTestFindsTheTopmostOfOverlappingElements) {
    Start("Chapter1");
    FixtureScreen& screen = Shown();
    engine::SceneObject& cover = Canvas().scene()->CreateObject("UICover", &Canvas());
    auto& rect = cover.AddComponent<engine::UIRect>();
    rect.SetAnchoredPosition({450, 200});
    rect.SetSizeDelta({100, 100});
    cover.AddComponent<engine::UIImage>();
    runner.RunFrame();
    const auto button = world.input().LocateElement("UIButton");
    const auto coverPoint = world.input().LocateElement("UICover");
    ASSERT_TRUE(button && coverPoint);
    // Gives a name in place of a pointer, with "nothing" for a miss, so that a failed check reads
    // clearly.
    auto hitAt = [&](engine::Vec2 p) {
        engine::SceneObject* hit = screen.GetHitForCanvas(screen.hitTest(), {p.x, p.y, 0});
        return hit ? hit->name() : std::string("nothing");
    };
    const engine::Vec2 buttonOnly = *button - engine::Vec2{80, 0};  // left of the cover
    EXPECT_EQ(hitAt(*coverPoint), "UICover");
    EXPECT_EQ(hitAt(buttonOnly), "UIButton");
    EXPECT_EQ(hitAt({5, 5}), "BackgroundImage");
    // The cover is still active and drawn on top, but it no longer takes hits, so the search goes
    // on to the button below.
    cover.GetComponent<engine::UIImage>()->SetRaycastTarget(false);
    EXPECT_EQ(hitAt(*coverPoint), "UIButton");
    Canvas().FindChild("UIButton")->SetActive(false);
    EXPECT_EQ(hitAt(buttonOnly), "BackgroundImage");
}

TEST_F(ScreenBaseTest, OnGoingAnimationTurnsTheMarksOffOnceAndHideBringsTheBackBack) {
    Start("Chapter1");
    FixtureScreen& screen = Shown();
    screen.ShowOnGoing();
    EXPECT_TRUE(screen.onGoing());
    EXPECT_FALSE(Canvas().FindChild("UIButton")->activeSelf());
    EXPECT_TRUE(Canvas().FindChild("DTTitle")->activeSelf());
    // Switched on by hand, so that a second ShowOnGoing() that did more than warn would be caught
    // turning it off.
    Canvas().FindChild("UIButton")->SetActive(true);
    capture.Clear();
    screen.ShowOnGoing();
    EXPECT_EQ(capture.texts(LogLevel::Warning),
              std::vector<std::string>{"On going animation already showed"});
    EXPECT_TRUE(Canvas().FindChild("UIButton")->activeSelf()) << "the warning does nothing else";

    screen.HideOnGoing();
    EXPECT_FALSE(screen.onGoing());
    EXPECT_TRUE(screen.background()->activeSelf());
    // With the flag clear and the background hidden by hand, the next call shows that
    // HideOnGoing() restores the background whatever the flag says.
    screen.background()->SetActive(false);
    screen.HideOnGoing();  // with the flag already clear
    EXPECT_TRUE(screen.background()->activeSelf());
}

// The name rules of a canvas's children, on a screen built for them.
class ScreenNameRules : public ::testing::Test {
  protected:
    ScreenNameRules() {
        engine::Scene& scene = world.CreateScene("Rules", 0);
        holder = &scene.CreateObject("Screen0");
        // Kept inactive while the children are added. The screen's setup waits for the activation
        // below and so finds the canvas complete.
        holder->SetActive(false);
        canvas = &scene.CreateObject("Canvas", holder);
        canvas->AddComponent<engine::Canvas>();
        for (const char* name :
             {"BackgroundImage", "UIx", "Uix", "U", "UI", "DTstays", "D", "Other"}) {
            scene.CreateObject(name, canvas).AddComponent<engine::UIImage>();
        }
        scene.CreateObject("Canvas", holder);  // a second canvas is ignored
        screen = &holder->AddComponent<FixtureScreen>(0);
        holder->SetActive(true);  // creation: index, InitBaseScript, StartCommon
    }
    engine::UIImage& Image(const char* name) {
        return *canvas->FindChild(name)->GetComponent<engine::UIImage>();
    }

    // Members are destroyed in reverse order: the world goes first, then the capture, and the
    // services are reset last. The capture also has to exist before the constructor body, whose
    // log line a test reads.
    ServiceReset reset;
    engine::LogCapture capture;
    engine::World world;
    // The world owns the objects behind these three pointers; the constructor body fills them in.
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* canvas = nullptr;
    FixtureScreen* screen = nullptr;
};

TEST_F(ScreenNameRules, MarksBeginWithUIExactlyAndTurnInvisible) {
    std::vector<std::string> marks;
    for (const auto& mark : screen->marks())
        marks.push_back(mark->name());
    // The two letters must match in case, and nothing need follow them: "UI" counts, "Uix" and "U"
    // do not. Marks keep the order of the children.
    EXPECT_EQ(marks, (std::vector<std::string>{"UIx", "UI"}));
    // Only the alpha goes to 0. The object stays active, so an unseen mark can still take taps.
    EXPECT_EQ(Image("UIx").color(), engine::Color::White().WithAlpha(0));
    EXPECT_EQ(Image("Uix").color(), engine::Color::White());
    EXPECT_EQ(screen->background(), canvas->FindChild("BackgroundImage"));
    EXPECT_FALSE(holder->activeSelf()) << "hidden until the flow starts it";
    EXPECT_TRUE(capture.Contains("screens inited: 1 out of 1"));
}

TEST_F(ScreenNameRules, TurningTheMarksOffKeepsOnlyDT) {
    holder->SetActive(true);
    screen->TurnOffAllMarks();
    // Everything else goes off, even the background and children that are no marks. "D" shows that
    // one letter of the prefix is not enough.
    for (engine::SceneObject* child : canvas->children())
        EXPECT_EQ(child->activeSelf(), child->name() == "DTstays") << child->name();
}

TEST(ScreenWithoutCanvas, StillRegistersAndRuns) {
    ServiceReset reset;
    engine::LogCapture capture;
    engine::World world;
    engine::Scene& scene = world.CreateScene("Bare", 0);
    engine::SceneObject& holder = scene.CreateObject("Screen0");
    scene.CreateObject("Child", &holder);
    // The holder is already active here, so setup runs inside AddComponent() and its log line is
    // there right after.
    auto& screen = holder.AddComponent<FixtureScreen>(0);
    EXPECT_TRUE(capture.Contains("screens inited: 1 out of 1"));
    EXPECT_EQ(screen.background(), nullptr);
    EXPECT_EQ(screen.hitTest(), nullptr);
    EXPECT_TRUE(screen.marks().empty());
    holder.SetActive(true);
    screen.TurnOffAllMarks();
    // The child hangs directly under the holder. Only children of a canvas are switched, so it
    // stays on.
    EXPECT_TRUE(holder.FindChild("Child")->activeSelf());
}

}  // namespace
}  // namespace game::testing
