/*
 * Drives the screen flow through headless runs of the fixture scenes and judges it by the log, the
 * save file and the screen on show. A test loads a scene with Start, finishes the shown screen or
 * calls the manager directly, then runs frames until the next screen starts. A change within a
 * scene is complete when the finish returns, so those tests check at once; a scene change needs
 * about a second of game time, so those tests must run the world first. What was saved is read
 * back from storage, apart from the live data that general() gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/app_services/application.h"
#include "engine/render/draw_list_builder.h"
#include "shell/flow_fixture.h"
#include "shell/level_loader.h"

namespace game::testing {
namespace {

// Builds the full line logged when a singleton is created on demand; InOrder compares whole lines,
// so the text must match exactly.
std::string Created(const std::string& type) {
    return "[Singleton] An instance of " + type + " is needed in the scene, so '(singleton) " +
           type + "' was created and will be kept across scene loads.";
}

// The data folder is new, so loading finds no file and falls back to defaults that count as a
// first run. The order of the lines matters: the data is loaded and saved before the screen
// starts.
TEST_F(FlowTest, ColdStartShowsTheMenuAndSavesTheFirstRun) {
    Start("Main");

    EXPECT_TRUE(
        InOrder(capture.texts(),
                {Created("ScreensManager"), "screens inited: 1 out of 1",
                 "All screens are initialized (1), preparing new scene",
                 "Hello nubo, ver: " + std::string(engine::Application::Version()),
                 Created("EventManagerScript"), Created("MyGameManager"), "Loading data",
                 "Data file does not exists", Created("AudioManager"), Created("AnalyticsUtils"),
                 "Saving data", "Screen changed from: -1 to: 0", "Starting screen: 0"}));
    EXPECT_EQ(capture.Count("Starting screen: 0"), 1);
    EXPECT_EQ(flow().currentScreen, 0);
    EXPECT_EQ(Shown().screenIndex(), 0);
    EXPECT_EQ(Shown().starts, 1);
    EXPECT_TRUE(MyGameManager::Instance()->isFirstActivation);
    EXPECT_FALSE(Saved().isFirstTime) << "the first run is saved at once";
    EXPECT_EQ(world.Find("All")->position(), engine::Vec3::Zero());
}

// A save that fails to load is replaced by the defaults in the very first
// frame (they have isFirstTime set); the player keeps it aside.
TEST_F(FlowTest, TheFirstFrameKeepsAFileThatFailedToLoadAsDamaged) {
    // The file must be in place before Start, because the data is loaded in the first frame. Its
    // text has 14 characters without the line break, and 14 leaves 2 when divided by 4, hence the
    // length named in the error below.
    folder.WriteSaveFile("a damaged save\n");
    Start("Main");
    EXPECT_EQ(TempDataFolder::ReadFile(folder.path() / "cachebash1.damaged"), "a damaged save\n");
    EXPECT_FALSE(Saved().isFirstTime) << "the new save loads";
    EXPECT_TRUE(capture.Contains(
        "Error loading data, using default data (Invalid Base64 text: length 14 is not a multiple "
        "of 4; the file is kept as cachebash1.damaged)"));
}

TEST_F(FlowTest, ASecondDataEventAfterStartUpReachesNobody) {
    Start("Main");
    // Drops the start-up lines, so that a single line caused by the second event would fail the
    // test.
    capture.Clear();
    EventManagerScript::TriggerEvent(EventManagerScript::EVENT__DATA_IS_LOADED);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(Shown().starts, 1);
}

TEST_F(FlowTest, AReturningPlayerIsNotSavedAtStartUp) {
    // Written before Start so that the first load finds it. With isFirstTime off, nothing is saved
    // at start-up.
    PlayerDataVO saved;
    saved.general.isFirstTime = false;
    saved.general.lastScreenPlayed = 7;
    saved.SaveToStorage();
    Start("Main");
    EXPECT_EQ(capture.Count("Saving data"), 0);
    EXPECT_FALSE(MyGameManager::Instance()->isFirstActivation);
    EXPECT_EQ(general().lastScreenPlayed, 7);
    // The saved 7 is loaded but does not choose the opening screen; the scene does.
    EXPECT_EQ(flow().currentScreen, 0);
}

// The scene to load, the index of the screen it must open with, and the line that its last
// registration logs.
struct StartCase {
    const char* scene;
    int firstScreen;
    const char* registered;
};

class FlowStartsInScene : public FlowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FlowStartsInScene, ShowsTheScenesFirstScreen) {
    Start(GetParam().scene);
    EXPECT_TRUE(capture.Contains(GetParam().registered));
    EXPECT_EQ(flow().currentScreen, GetParam().firstScreen);
    EXPECT_EQ(Shown().screenIndex(), GetParam().firstScreen);
    EXPECT_EQ(world.FindAll<FixtureScreen>().size(), 1u) << "only the shown screen is active";
}

INSTANTIATE_TEST_SUITE_P(Scenes, FlowStartsInScene,
                         ::testing::Values(StartCase{"Main", 0, "screens inited: 1 out of 1"},
                                           StartCase{"Chapter1", 1, "screens inited: 6 out of 6"},
                                           StartCase{"Chapter2", 7, "screens inited: 7 out of 7"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The last registration, the end of the initialisation and the end of a scene
// load may come in any order; the last of them starts the screen.
class FlowWakeOrder : public FlowTest, public ::testing::WithParamInterface<Wake> {
  protected:
    // The wake order has to reach the base constructor, since the scenes are registered there,
    // before a test body runs.
    FlowWakeOrder() : FlowTest(GetParam()) {}
};

TEST_P(FlowWakeOrder, TheLastMomentStartsTheScreenOnce) {
    Start("Main");
    // With AfterInitialize the screens wake a frame after the kick-off, so the single frame of
    // Start is not enough for screen 0 to be current.
    runner.RunFrames(2);
    ASSERT_EQ(flow().currentScreen, 0);
    Shown().Finish();
    ASSERT_TRUE(RunUntilStarted(1));
    // Gives a wrongly repeated start the time to show up in the counts below.
    runner.RunFrames(2);
    EXPECT_EQ(flow().currentScreen, 1);
    EXPECT_EQ(Shown().starts, 1);
    EXPECT_EQ(capture.Count("Starting screen: 0"), 1);
    EXPECT_EQ(capture.Count("Starting screen: 1"), 1);
    EXPECT_EQ(capture.Count("All screens are initialized (6), preparing new scene"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, FlowWakeOrder,
                         ::testing::Values(Wake::ByKickoff, Wake::BeforeKickoff,
                                           Wake::AfterInitialize),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Wake::ByKickoff:
                                     return std::string("ByKickoff");
                                 case Wake::BeforeKickoff:
                                     return std::string("BeforeKickoff");
                                 case Wake::AfterInitialize:
                                     return std::string("AfterInitialize");
                             }
                             // None of the three listed values gets here; without it the lambda
                             // would have a path that returns nothing.
                             return std::string();
                         });

TEST_F(FlowTest, SameSceneFinishRecordsTheNextScreenAndStartsIt) {
    Start("Chapter1");
    // The reference outlives the finish because the scene stays loaded; the screen left is
    // switched off, not destroyed.
    FixtureScreen& first = Shown();
    runner.RunGameSeconds(0.5);
    first.Finish();

    // No frame is run between the finish and these checks, so closing, saving and starting the
    // next screen must all happen inside the call.
    EXPECT_TRUE(InOrder(capture.texts(),
                        {"Screen 2 finished, Total game play time: 0.5 sec ", "Saving data",
                         "Screen changed from: 1 to: 2", "Starting screen: 2"}));
    EXPECT_EQ(first.closes, 1);
    EXPECT_FALSE(first.sceneObject().activeSelf());
    EXPECT_EQ(Shown().screenIndex(), 2);
    EXPECT_EQ(world.system<engine::DrawListBuilder>().readAhead().root(), &Shown().sceneObject())
        << "what the screen on show will switch on is read ahead, not the screen left";
    EXPECT_EQ(Saved().lastScreenPlayed, 2);
    EXPECT_EQ(Saved().totalGameTimePlayed, 0.5f);
}

// The menu's continue goes to the saved screen, not to its scene's first one.
class FlowContinue : public FlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlowContinue, TheMenuLeadsToTheSavedScreen) {
    Start("Main");
    // Stands for the menu's continue: the finish names its target outright instead of leaving it
    // to the chain.
    Shown().FinishWith(true, GetParam(), false);
    ASSERT_TRUE(RunUntilStarted(GetParam()));
    EXPECT_EQ(Shown().screenIndex(), GetParam());
    EXPECT_EQ(Saved().lastScreenPlayed, GetParam());
    EXPECT_EQ(capture.Count("Starting screen: " + std::to_string(GetParam())), 1);
}

// 4 lies inside Chapter1, where a fall back to the first screen would give 1; 7 opens Chapter2 and
// 13 ends it.
INSTANTIATE_TEST_SUITE_P(Screens, FlowContinue, ::testing::Values(4, 7, 13));

// Screens 2, 4 and 5 keep the music playing into the next screen.
struct MusicCase {
    int screen;
    // The folder numbers run one behind the index from screen 3 on, because DreamScreen takes
    // index 2.
    const char* folder;
    bool keeps;
};

class FlowMusic : public FlowTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(FlowMusic, AFinishStopsTheMusicUnlessItKeepsIt) {
    Start("Chapter1");
    flow().SetScreen(GetParam().screen, false, false);
    // The folders start out empty, so the clip must exist before it is played; otherwise no music
    // would run and the check after the finish would prove nothing.
    clips.AddMusic(GetParam().folder);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(GetParam().screen, 1, true);
    ASSERT_TRUE(audio->IsBackgroundMusicPlaying());

    Shown().Finish();
    // The five cases end on screens 2 to 6, within Chapter1, so the next screen is current without
    // running a frame.
    EXPECT_EQ(flow().currentScreen, GetParam().screen + 1);
    EXPECT_EQ(audio->IsBackgroundMusicPlaying(), GetParam().keeps);
    EXPECT_TRUE(
        capture.Contains("Loading sounds for screen " + std::to_string(GetParam().screen + 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FlowMusic,
    ::testing::Values(MusicCase{1, "Screen1", false}, MusicCase{2, "DreamScreen", true},
                      MusicCase{3, "Screen2", false}, MusicCase{4, "Screen3", true},
                      MusicCase{5, "Screen4", true}),
    [](const auto& info) { return "Screen" + std::to_string(info.param.screen); });

TEST_F(FlowTest, FinishFromScreen6LoadsChapter2AfterOneSecondOfGameTime) {
    Start("Chapter1");
    flow().SetScreen(6, false, false);
    ASSERT_EQ(Shown().screenIndex(), 6);
    // A plain pointer into the scene, good only until Chapter1 is unloaded; its one use comes
    // right after the finish.
    engine::AnimationController* transition =
        world.Find("LevelLoader")->GetComponent<LevelLoader>()->transition.get();
    Shown().Finish();
    EXPECT_TRUE(transition->IsTriggerSet("Start"));
    // The checkpoint is on disk before the wait begins, so progress does not depend on the load.
    EXPECT_EQ(Saved().lastScreenPlayed, 7);
    EXPECT_TRUE(capture.Contains("Screen changed from: 6 to: 7"));

    world.SetTimeScale(0);
    // RunSeconds counts unscaled time, so three seconds pass here while the game clock stands
    // still.
    runner.RunSeconds(3);
    EXPECT_FALSE(capture.Contains("Loading new scene: Chapter2")) << "the wait holds at scale 0";
    EXPECT_EQ(flow().currentScreen, 6);

    world.SetTimeScale(1);
    // Stops just short of the one second: 0.95 must not load yet, and the 0.2 allowed next covers
    // the remaining 0.05 and the few frames of the load.
    runner.RunGameSeconds(0.95);
    EXPECT_FALSE(capture.Contains("Loading new scene: Chapter2"));
    ASSERT_TRUE(RunUntilStarted(7, 0.2));
    EXPECT_TRUE(InOrder(
        capture.texts(),
        {"Unloading screen: Screen1", "Unloading screen: Screen6", "Loading new scene: Chapter2",
         "Loading scene finished (0 sec) . screenIndex: 7, sceneName: Chapter2",
         "Screen changed from: -1 to: 7", "Starting screen: 7"}));
    EXPECT_EQ(world.activeSceneName(), "Chapter2");
    EXPECT_EQ(Shown().screenIndex(), 7);
}

TEST_F(FlowTest, ASceneWithoutATransitionStillChanges) {
    Start("Main");
    // The LevelLoader stays and just its transition goes, a case that must pass without a warning,
    // unlike a missing LevelLoader.
    world.Find("LevelLoader")->GetComponent<LevelLoader>()->transition.reset();
    Shown().Finish();
    ASSERT_TRUE(RunUntilStarted(1));
    EXPECT_EQ(WarningsBesideMissingSounds(capture), std::vector<std::string>{});
}

TEST_F(FlowTest, ASceneWithoutALevelLoaderWarnsAndStillChanges) {
    Start("Main");
    // Must happen before the finish, which is when the loader is needed; its absence costs one
    // warning and not the change.
    world.Destroy(world.Find("LevelLoader"));
    Shown().Finish();
    ASSERT_TRUE(RunUntilStarted(1));
    EXPECT_EQ(WarningsBesideMissingSounds(capture),
              std::vector<std::string>{
                  "No LevelLoader in scene 'Main'; changing scene without a transition"});
}

// A scene that registers fewer screens than it needs: the change is given up
// with an error naming the missing ones, and the menu can still be reached.
TEST_F(FlowTest, ASceneMissingScreensNamesThemAndTheMenuIsStillReached) {
    // Takes the place of the Chapter1 registered by the fixture's constructor, and so must come
    // before the scene is loaded. It builds screens 1 to 4, which leaves 5 and 6 of the expected
    // six missing.
    world.sceneLoader().Register("Chapter1", 1,
                                 [](engine::Scene& s) { BuildFixtureScene(s, 1, 4); });
    Start("Main");
    Shown().Finish();
    // One second for the wait before the load, and a half more for the load and for giving up.
    runner.RunSeconds(1.5);
    EXPECT_EQ(capture.texts(engine::LogLevel::Error),
              std::vector<std::string>{"Scene 'Chapter1' has not registered screens 5, 6 (4 out "
                                       "of 6); the scene change ends without a screen"});
    EXPECT_FALSE(flow().sceneChangeUnderWay());
    // With no screen to show, the index stays at -1 and the change counts as over; were it still
    // under way, the return to the menu below would be ignored.
    EXPECT_EQ(flow().currentScreen, -1);

    flow().ReturnToMainMenu();
    ASSERT_TRUE(RunUntilStarted(0));
    EXPECT_EQ(world.activeSceneName(), "Main");
    // The return must add no error to the one already logged.
    EXPECT_EQ(capture.texts(engine::LogLevel::Error).size(), 1u);
}

// Screens that wake a frame after the load are not missing.
TEST_F(FlowTest, ScreensRegisteringAfterTheLoadAreNotReportedMissing) {
    world.sceneLoader().Register(
        "Chapter1", 1, [](engine::Scene& s) { BuildFixtureScene(s, 1, 6, Wake::AfterInitialize); });
    Start("Main");
    Shown().Finish();
    ASSERT_TRUE(RunUntilStarted(1));
    // Keeps running past the start, so that a late report of missing screens would still be
    // caught.
    runner.RunSeconds(0.5);
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

TEST_F(FlowTest, TheParkLeadsToTheMenuWithoutACheckpoint) {
    Start("Chapter2");
    flow().SetScreen(13, false, false);
    // The test jumps to screen 13 instead of playing up to it, so the checkpoint is set by hand.
    general().lastScreenPlayed = 13;
    Shown().Finish();
    ASSERT_TRUE(RunUntilStarted(0));
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(general().lastScreenPlayed, 13);
    EXPECT_EQ(Saved().lastScreenPlayed, 13);
    EXPECT_TRUE(capture.Contains("Screen 14 finished, Total game play time: 0 sec "));
}

TEST_F(FlowTest, SavingAFinishTowardsTheMenuRecordsNoProgress) {
    Start("Chapter1");
    Shown().FinishWith(true, 0, false);
    // The finish asks for a save, yet its target is the menu, so the checkpoint keeps its initial
    // -1.
    EXPECT_EQ(Saved().lastScreenPlayed, -1);
}

TEST_F(FlowTest, ReturnToMainMenuCountsTheTimeAndKeepsTheCheckpoint) {
    Start("Chapter2");
    general().lastScreenPlayed = 7;
    runner.RunGameSeconds(2);
    flow().ReturnToMainMenu();
    // Read before the scene change has run, which shows that the time is saved by the call itself.
    EXPECT_EQ(Saved().totalGameTimePlayed, 2.0f);
    EXPECT_EQ(Saved().lastScreenPlayed, 7);
    ASSERT_TRUE(RunUntilStarted(0));
    EXPECT_EQ(world.activeSceneName(), "Main");
}

TEST_F(FlowTest, DebugModeReturnsToTheMenuWithoutACheckpoint) {
    Start("Chapter1");
    flow().SetScreen(3, false, false);
    general().lastScreenPlayed = 2;
    MyGameManager::Instance()->debugMode = true;
    // A next of -1 would lead from 3 to 4; debug mode sends it to 0 instead, and the checkpoint of
    // 2 stays.
    Shown().FinishWith(true, -1, true);
    EXPECT_TRUE(capture.Contains("Screen changed from: 3 to: 0"));
    ASSERT_TRUE(RunUntilStarted(0));
    EXPECT_EQ(Saved().lastScreenPlayed, 2);
    EXPECT_EQ(world.activeSceneName(), "Main");
}

TEST_F(FlowTest, AFinishAfterTheScreensWereUnloadedDoesNothing) {
    Start("Chapter1");
    // The true argument includes inactive objects; without it just the one screen on show would be
    // marked.
    for (FixtureScreen* screen : world.Find("All")->GetComponentsInChildren<FixtureScreen>(true))
        screen->finishWhenDestroyed = true;
    flow().SetScreen(6, false, false);
    // Every screen of the scene, shown or not, tries to finish as it is destroyed.
    Shown().Finish();
    ASSERT_TRUE(RunUntilStarted(7));
    // One line for index 6 means that the finishes sent during destruction were not counted, and
    // the check after it that they were not reported as ignored either.
    EXPECT_EQ(capture.Count("Screen 7 finished, Total game play time: 0 sec "), 1);
    EXPECT_FALSE(capture.Contains("Screen finish ignored: a scene change is under way"));
    EXPECT_EQ(Saved().lastScreenPlayed, 7);
}

TEST_F(FlowTest, TheRoundedTimeIsPrinted) {
    // A step of an eighth of a second makes the rounding visible. The scene is loaded by hand
    // because Start would run its frame on the fixture's own runner.
    engine::HeadlessRunner eighths(world, 0.125);
    ASSERT_TRUE(world.LoadScene("Chapter1"));
    eighths.RunFrame();
    eighths.RunFrame();
    Shown().Finish();
    // One of the two frames counts towards the time: 0.125 is 12.5 hundredths, a tie that goes to
    // the even 12.
    EXPECT_TRUE(capture.Contains("Screen 2 finished, Total game play time: 0.12 sec "));
    eighths.RunFrames(3);
    Shown().Finish();
    // 0.12 + 0.375 is 49.5 hundredths in single precision: a tie, to the even 50.
    EXPECT_TRUE(capture.Contains("Screen 3 finished, Total game play time: 0.5 sec "));
}

// A double tap (or a screen that finishes again while the change waits its
// second) must not count the time twice, save twice or load twice.
struct RepeatCase {
    const char* name;
    const char* scene;
    // Once the screen is unloaded, what a second request amounts to.
    void (*finish)(engine::Ref<FixtureScreen>);
    const char* target;
};

class FlowRepeatedFinish : public FlowTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(FlowRepeatedFinish, OneSceneChangeAtATime) {
    Start(GetParam().scene);
    // A Ref and not a reference, because the screen may be destroyed before the last use; it then
    // tests as null.
    engine::Ref<FixtureScreen> screen(&Shown());
    runner.RunGameSeconds(0.5);
    GetParam().finish(screen);
    // Taken after the first finish, so the case that saves and the case that may not can share one
    // check: the number must not grow.
    const int saves = capture.Count("Saving data");
    runner.RunGameSeconds(0.1);
    GetParam().finish(screen);
    runner.RunGameSeconds(0.85);
    GetParam().finish(screen);  // the load has been requested by now

    runner.RunSeconds(3);
    // Of the three finishes the first is accepted and the other two are ignored.
    EXPECT_EQ(capture.Count("Screen finish ignored: a scene change is under way"), 2);
    EXPECT_EQ(capture.Count("Saving data"), saves);
    EXPECT_EQ(capture.Count(std::string("Loading new scene: ") + GetParam().target), 1);
    // Time went on during the wait, but the total stays at the 0.5 counted by the first finish.
    EXPECT_EQ(Saved().totalGameTimePlayed, 0.5f);
    EXPECT_EQ(world.activeSceneName(), GetParam().target);
    ASSERT_NE(ShownScreen(world), nullptr);
    EXPECT_EQ(Shown().starts, 1);
    EXPECT_FALSE(flow().sceneChangeUnderWay());

    // The next finish is heard again.
    Shown().Finish();
    // Still two, so this finish was accepted and the guard is released after a completed change.
    EXPECT_EQ(capture.Count("Screen finish ignored: a scene change is under way"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowRepeatedFinish,
    ::testing::Values(RepeatCase{"PauseMenuToMainMenu", "Chapter2",
                                 [](engine::Ref<FixtureScreen>) {
                                     // Asks the manager directly and needs no screen, so the
                                     // request is the same before and after the unload.
                                     ScreensManager::Instance()->OnScreenFinished(false, 0, false);
                                 },
                                 "Main"},
                      RepeatCase{"MenuPlay", "Main",
                                 [](engine::Ref<FixtureScreen> screen) {
                                     // While the screen lives the finish goes through it;
                                     // afterwards the same request, save and go to 1, is made to
                                     // the manager, so the third call still tests the guard.
                                     if (screen) {
                                         screen->Finish();
                                     } else {
                                         ScreensManager::Instance()->OnScreenFinished(true, 1,
                                                                                      false);
                                     }
                                 },
                                 "Chapter1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, ADirectScreenChangeWaitsForTheSceneChange) {
    Start("Main");
    Shown().Finish();
    // Screen 3 is not in the menu's scene and a change to 1 is pending; the call must be dropped,
    // not queued, so screen 1 still starts after a single load.
    flow().SetScreen(3, false, false);
    EXPECT_TRUE(capture.Contains("Screen change to 3 ignored: a scene change is under way"));
    ASSERT_TRUE(RunUntilStarted(1));
    EXPECT_EQ(capture.Count("Loading new scene: Chapter1"), 1);
}

}  // namespace
}  // namespace game::testing
