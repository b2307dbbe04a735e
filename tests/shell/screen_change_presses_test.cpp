// A screen played by Space hands over to the next one through the screen
// flow: what the player did for the first never presses the second's button,
// and the second takes a fresh press.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/interface_system.h"
#include "shell/flow_fixture.h"

namespace game::testing {
namespace {

using engine::Key;

// Plays its screen by Space, as the dream's burns and the bike's pedal do;
// the press can be the one that ends the screen.
class SpacePlayer : public engine::Behaviour {
  public:
    int presses = 0;
    bool finishOnPress = false;

  protected:
    void OnUpdate() override {
        if (!world().input().GetKeyDown(Key::Space)) return;
        ++presses;
        if (finishOnPress) sceneObject().GetComponent<FixtureScreen>()->Finish();
    }
};

class ScreenChangePresses : public FlowTest {
  protected:
    // Screen 1 shown and played by Space; screen 2, next, offers its button.
    void SetUp() override {
        Start("Chapter1");
        ASSERT_EQ(Shown().screenIndex(), 1);
        first = &world.Find("Screen1")->AddComponent<SpacePlayer>();
        runner.RunFrames(2);
    }

  public:
    // What a case does, from the table below.
    using FlowTest::runner;
    void Tap(Key key) {
        runner.script().KeyTap(runner.now(), key);
        runner.RunFrames(2);
    }
    // Taps Space every 0.3 s, `count` times.
    void OnTheBeat(int count) {
        for (int i = 0; i < count; ++i) {
            runner.script().KeyTap(runner.now(), Key::Space);
            runner.RunSeconds(0.3);
        }
    }
    void FinishFirst() {
        Shown().Finish();
        ASSERT_EQ(Shown().screenIndex(), 2);
    }
    engine::Vec2 Button() {
        std::optional<engine::Vec2> at =
            world.system<engine::InterfaceSystem>().LocateElement("UIButton");
        return at.value_or(engine::Vec2{});
    }

    SpacePlayer* first = nullptr;
};

struct Case {
    const char* what;
    std::function<void(ScreenChangePresses&)> act;
    int buttonPresses;  // on screen 2
};

class ScreenChangeCases : public ScreenChangePresses, public ::testing::WithParamInterface<Case> {};

TEST_P(ScreenChangeCases, OnlyAPressMeantForTheNewScreenPressesItsButton) {
    const Case& c = GetParam();
    c.act(*this);
    ASSERT_EQ(Shown().screenIndex(), 2) << c.what;
    EXPECT_EQ(Shown().presses.size(), static_cast<std::size_t>(c.buttonPresses)) << c.what;

    // Whatever came before, Space pressed after a rest presses the button.
    runner.RunSeconds(engine::FocusSystem::kRestSeconds + 0.1);
    Tap(Key::Space);
    EXPECT_EQ(Shown().presses.size(), static_cast<std::size_t>(c.buttonPresses + 1)) << c.what;
}

const Case kCases[] = {
    {"Space held across the change, let go on the next screen",
     [](ScreenChangePresses& t) {
         t.runner.script().KeyDown(t.runner.now(), Key::Space);
         t.runner.RunFrames(2);
         t.FinishFirst();
         t.runner.RunSeconds(0.5);
         t.runner.script().KeyUp(t.runner.now(), Key::Space);
         t.runner.RunFrames(3);
     },
     0},
    {"Space pressed in the frame that changes the screen",
     [](ScreenChangePresses& t) {
         t.first->finishOnPress = true;
         t.runner.script().KeyDown(t.runner.now(), Key::Space);
         t.runner.RunFrame();
         t.runner.RunSeconds(0.2);
         t.runner.script().KeyUp(t.runner.now(), Key::Space);
         t.runner.RunFrames(3);
     },
     0},
    {"Space tapped on the beat, on into the next screen",
     [](ScreenChangePresses& t) {
         t.OnTheBeat(4);
         t.FinishFirst();
         t.OnTheBeat(6);
     },
     0},
    {"Space first pressed on the next screen, the first never pressed",
     [](ScreenChangePresses& t) {
         t.FinishFirst();
         t.runner.RunFrames(2);
         t.Tap(Key::Space);
     },
     1},
    {"Return, never the game's, right after the change",
     [](ScreenChangePresses& t) {
         t.OnTheBeat(4);
         t.FinishFirst();
         t.Tap(Key::Return);
     },
     1},
    {"Tab shows the focus between the beat and Space",
     [](ScreenChangePresses& t) {
         t.OnTheBeat(4);
         t.FinishFirst();
         t.Tap(Key::Tab);
         t.Tap(Key::Space);
     },
     1},
    {"a pointer held across the change, let go over the next screen's button",
     [](ScreenChangePresses& t) {
         const engine::Vec2 at = t.Button();
         t.runner.script().Press(t.runner.now(), at);
         t.runner.RunFrames(2);
         t.FinishFirst();
         t.runner.RunFrames(2);
         t.runner.script().Release(t.runner.now(), at);
         t.runner.RunFrames(2);
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Presses, ScreenChangeCases, ::testing::ValuesIn(kCases));

// The next screen plays by Space from its start too (as the bike does after
// the shower): what it needs still works, once pressed again.
TEST_F(ScreenChangePresses, TheNextScreensOwnKeyTakesAFreshPressAtOnce) {
    auto& second = world.Find("All")->FindChild("Screen2")->AddComponent<SpacePlayer>();
    runner.script().KeyDown(runner.now(), Key::Space);
    runner.RunFrames(2);
    FinishFirst();
    runner.RunSeconds(0.5);
    EXPECT_EQ(second.presses, 0) << "held since the first screen";
    EXPECT_FALSE(world.input().GetKey(Key::Space));
    runner.script().KeyUp(runner.now(), Key::Space);
    runner.RunFrames(2);
    Tap(Key::Space);
    EXPECT_EQ(second.presses, 1);
    EXPECT_TRUE(Shown().presses.empty()) << "Space is the game's here";
}

}  // namespace
}  // namespace game::testing
