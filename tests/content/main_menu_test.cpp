#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/audio/audio_channel.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game_run.h"
#include "screens/main_menu/main_menu_canvas_script.h"
#include "shell/screens_manager.h"

namespace content::testing {
namespace {

using game::testing::InOrder;

// The game time at which each log line was first written.
class LineTimes {
  public:
    explicit LineTimes(engine::World& world) {
        mSink = engine::Log::AddSink([this, &world](engine::LogLevel, std::string_view text) {
            mTimes.emplace(std::string(text), world.time().time);
        });
    }
    ~LineTimes() { engine::Log::RemoveSink(mSink); }
    double operator[](const std::string& line) const {
        auto it = mTimes.find(line);
        return it == mTimes.end() ? NAN : it->second;
    }

  private:
    int mSink;
    std::map<std::string, double> mTimes;
};

bool Active(engine::World& world, const std::string& name) {
    return world.Find(name) != nullptr;
}

constexpr double kFrame = 1.0 / 60.0;

TEST_F(GameRun, FirstLaunchShowsTheEarphoneMessageThenPlayLeadsToChapter1) {
    LineTimes times(world);
    Start();
    double start = world.time().time;
    EXPECT_TRUE(InOrder(capture.texts(),
                        {"Hello nubo, ver: 0.1.0", "Loading data", "Data file does not exists",
                         "Saving data", "Screen changed from: -1 to: 0", "Starting screen: 0"}));
    EXPECT_TRUE(std::filesystem::exists(folder.SaveFile()));
    EXPECT_TRUE(Active(world, "NewPlayerLayout"));
    EXPECT_FALSE(Active(world, "ReturningPlayerLayout"));

    runner.RunGameSeconds(4.4);
    EXPECT_TRUE(Active(world, "DTEarphoneMessage")) << "shown until 4.5 s";
    EXPECT_TRUE(Active(world, "DTBlackOverlay"));
    runner.RunGameSeconds(0.2);
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    runner.RunGameSeconds(1.0);
    EXPECT_FALSE(Active(world, "DTBlackOverlay")) << "the menu is visible 5.5 s after the start";

    double press = world.time().time + kFrame;
    runner.script().TapElement(runner.now() + kFrame / 2, "PlayButton");
    ASSERT_TRUE(RunUntil("Loading new scene: Chapter1"));
    const std::string finished = "Screen 1 finished, Total game play time: ";
    double finishTime = NAN;
    for (const std::string& line : capture.texts())
        if (line.rfind(finished, 0) == 0) finishTime = times[line];
    EXPECT_NEAR(finishTime - press, 2.0, 1.5 * kFrame);
    EXPECT_NEAR(times["Screen changed from: 0 to: 1"], finishTime, 1e-9);
    EXPECT_NEAR(times["Loading new scene: Chapter1"] - finishTime, 1.0, 1.5 * kFrame);
    EXPECT_GT(finishTime - start, 7.0);
    ASSERT_TRUE(RunUntil("Starting screen: 1"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 1);
}

TEST_F(GameRun, ReturningPlayerContinuesAtTheSavedScreenAndASecondPressDoesNothing) {
    SaveProgress(7);
    Start();
    EXPECT_FALSE(Active(world, "NewPlayerLayout"));
    EXPECT_TRUE(Active(world, "ReturningPlayerLayout"));
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    runner.RunGameSeconds(1.1);
    EXPECT_FALSE(Active(world, "DTBlackOverlay")) << "the menu fades in within 1 s";

    runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
    runner.script().TapElement(runner.now() + 0.3, "ContinueButton");
    runner.script().TapElement(runner.now() + 0.5, "NewGameButton");
    ASSERT_TRUE(RunUntil("Starting screen: 7"));
    EXPECT_EQ(capture.Count("Screen changed from: 0 to: 7"), 1);
    EXPECT_EQ(capture.Count("Replay: no interface element named 'ContinueButton' catches presses"),
              1)
        << "the pressed button stops catching presses";
    // The menu refuses New game itself: were it taken, the flow's one change at
    // a time would hide it by dropping its finish.
    EXPECT_EQ(capture.Count("Replay: no interface element named 'NewGameButton' catches presses"),
              1)
        << "Continue switches New game off too";
    EXPECT_FALSE(capture.Contains("Screen finish ignored: a scene change is under way"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 7);
}

game::MainMenuCanvasScript& Menu(engine::World& world) {
    auto* menu = world.FindFirst<game::MainMenuCanvasScript>();
    if (!menu) throw std::runtime_error("no main menu");
    return *menu;
}

// Runs frame by frame until `done` holds (at most `seconds` of game time).
template <typename Done>
bool RunFramesUntil(engine::HeadlessRunner& runner, Done done, double seconds = 1) {
    for (double t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        runner.RunFrame();
    }
    return done();
}

// The press effect, step by step: the "play" trigger, Nubo's hand sound and
// its eased reach to the push position, then the click, the pressed sprite and
// the push, and the finish 2 s after the press, which clears debugMode.
TEST_F(GameRun, APressReachesOutWithNubosHandPushesTheButtonAndFinishes) {
    SaveProgress(4);
    Start();
    runner.RunGameSeconds(1.1);
    game::MainMenuCanvasScript& menu = Menu(world);
    engine::UIRect& hand = *menu.mNuboHand;
    engine::UIImage& button = *menu.mContinueButton;
    engine::AudioChannel& sound1 = *game::AudioManager::Instance()->soundsAudioSource;
    const engine::Vec2 from = hand.anchoredPosition();
    const engine::Vec2 to = game::MainMenuCanvasScript::NUBO_HAND_PUSH_POSITION_MAIN;
    ASSERT_NE(from, to);
    ASSERT_NE(button.sprite(), menu.mSelectedContinueButtonSprite);
    manager().debugMode = true;  // as left by a screen started from the debug screen
    const int voicesBefore = sound1.voiceCount();

    runner.script().TapElement(runner.now() + kFrame / 2, "ContinueButton");
    ASSERT_TRUE(RunFramesUntil(runner, [&] { return !button.raycastTarget(); }));
    const double press = world.time().time;
    EXPECT_EQ(menu.sceneObject().GetComponent<engine::AnimationController>()->currentStateName(),
              "Play")
        << "the \"play\" trigger";
    EXPECT_EQ(sound1.voiceCount(), voicesBefore + 1) << "Nubo's hand sound";

    // Half-way through its second the hand is 87.5 % of the way: a cubic ease-out.
    runner.RunGameSeconds(0.5);
    const float expected = engine::ApplyEase(engine::Ease::OutCubic, 0.5f);
    const float done = (hand.anchoredPosition().x - from.x) / (to.x - from.x);
    EXPECT_NEAR(done, expected, 0.02f);
    EXPECT_NEAR((hand.anchoredPosition().y - from.y) / (to.y - from.y), expected, 0.02f);

    ASSERT_TRUE(RunFramesUntil(runner, [&] { return world.time().time >= press + 1.1; }));
    EXPECT_NEAR(hand.anchoredPosition().x, to.x, 1e-3f);
    EXPECT_NEAR(hand.anchoredPosition().y, to.y, 1e-3f);
    // The click, the pressed sprite and the push come together, 1.2 s after the press.
    int voicesBeforeClick = sound1.voiceCount();
    ASSERT_TRUE(RunFramesUntil(runner, [&] {
        if (button.sprite() == menu.mSelectedContinueButtonSprite) return true;
        voicesBeforeClick = sound1.voiceCount();
        return false;
    }));
    EXPECT_NEAR(world.time().time - press, 1.2, 1.5 * kFrame);
    EXPECT_EQ(sound1.voiceCount(), voicesBeforeClick + 1) << "the click";
    EXPECT_NEAR(hand.anchoredPosition().x, to.x + 10, 1e-3f);
    EXPECT_NEAR(hand.anchoredPosition().y, to.y - 10, 1e-3f);
    EXPECT_TRUE(manager().debugMode) << "cleared only just before the finish";

    ASSERT_TRUE(RunUntil("Screen changed from: 0 to: 4", 1));
    EXPECT_FALSE(manager().debugMode);
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 4) << "the finish saved";
}

// Hears the next screen a finish event asks for.
struct FinishListener {
    std::vector<int> nextScreens;
    void Heard(bool, int next, bool) { nextScreens.push_back(next); }
};

// The menu asks for screen 1 itself: a finish with -1 would mean "the next
// screen" to the flow and only land there by the chain's order.
TEST_F(GameRun, ContinueWithNoSavedScreenStartsAtScreenOne) {
    SaveProgress(6);
    Start();
    runner.RunGameSeconds(1.1);
    FinishListener finishes;
    Menu(world).on_screen_finish.AddListener(
        game::ScreenFinishEvent::Listener::Bind<&FinishListener::Heard>(finishes));
    manager().playerData().general.lastScreenPlayed = -1;
    runner.script().TapElement(runner.now() + 0.01, "ContinueButton");
    ASSERT_TRUE(RunUntil("Starting screen: 1"));
    EXPECT_TRUE(capture.Contains("Screen changed from: 0 to: 1"));
    EXPECT_EQ(finishes.nextScreens, std::vector<int>{1});
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 1);
}

// The earphone message belongs to the first launch only: back at the menu in
// the same run it stays hidden and the menu fades in within a second.
TEST_F(GameRun, TheEarphoneMessageStaysHiddenWhenTheMenuShowsAgain) {
    Start();
    runner.RunGameSeconds(5.6);
    runner.script().TapElement(runner.now() + 0.01, "PlayButton");
    ASSERT_TRUE(RunUntil("Starting screen: 1"));
    game::ScreensManager::Instance()->ReturnToMainMenu();
    ASSERT_TRUE(RunUntil("Starting screen: 0"));
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    EXPECT_TRUE(Active(world, "DTBlackOverlay"));
    runner.RunGameSeconds(0.5);
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    runner.RunGameSeconds(0.6);
    EXPECT_FALSE(Active(world, "DTBlackOverlay")) << "the menu fades in at once";
    EXPECT_FALSE(Active(world, "DTEarphoneMessage"));
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(GameRun, NewGameStartsAtScreenOne) {
    SaveProgress(9);
    Start();
    runner.RunGameSeconds(1.1);
    runner.script().TapElement(runner.now() + 0.01, "NewGameButton");
    ASSERT_TRUE(RunUntil("Starting screen: 1"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 1);
}

// The game started with --debug.
class DebugGameRun : public GameRun {
  protected:
    DebugGameRun() : GameRun({.debugControls = true}) {}
};

TEST_F(GameRun, APlayersMenuHasNoDebugControl) {
    SaveProgress(5);
    Start();
    runner.RunGameSeconds(1.1);
    ASSERT_TRUE(Active(world, "ContinueButton"));
    EXPECT_EQ(world.Find("DTDebugButton"), nullptr);
    EXPECT_EQ(world.Find("DTDebugScreen"), nullptr);
}

TEST_F(DebugGameRun, DebugScreenStartsAScreenThatReturnsToTheMenuWithoutACheckpoint) {
    SaveProgress(5);
    Start();
    runner.RunGameSeconds(1.1);
    runner.script().TapElement(runner.now() + 0.01, "DTDebugButton");
    runner.script().TapElement(runner.now() + 0.1, "Debug3");
    ASSERT_TRUE(RunUntil("Starting screen: 3"));
    EXPECT_TRUE(manager().debugMode);

    // Waking up ends by itself, and the debug path leads back to the menu.
    ASSERT_TRUE(RunUntil("Starting screen: 0"));
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 5);
}

}  // namespace
}  // namespace content::testing
