/*
 * Starts the screen flow and carries it from each finished screen to the next. Initialize()
 * listens for the data-loaded event, whose handler starts audio and analytics and sets
 * mBInitialized; screen registrations are counted independently of that. PrepareNewScene() needs
 * both, and mScreenIsPendingStart remembers a full set of screens that came too early. A finish
 * books the play time, saves and calls SetScreen(), which comes back through PrepareNewScene()
 * when a scene had to be loaded.
 */
#include "shell/screens_manager.h"

#include <chrono>

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "data/value_text.h"
#include "engine/app_services/application.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "shell/analytics_utils.h"
#include "shell/play_time.h"
#include "shell/screen_base_script.h"

namespace game {
namespace {

std::uint32_t MillisecondOfNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // The seed is 0 to 999: a clock at 1700000012345 ms gives 345.
    return static_cast<std::uint32_t>(millis % 1000);
}

}  // namespace

// Subscribing and unsubscribing both build their listener here, so that the removal names the same
// method and object.
EventManagerScript::Listener ScreensManager::DataLoadedListener() {
    return EventManagerScript::Listen<&ScreensManager::ConintinueInitializationAfterDataLoading>(
        *this);
}

void ScreensManager::Initialize() {
    engine::Log::Info("Hello nubo, ver: " + std::string(engine::Application::Version()));
    // Every scene's kick-off object calls this, so later calls must not seed or load again.
    if (mBInitialized) return;
    // Time zones move whole minutes, so the local millisecond is the clock's.
    engine::Random::Seed(MillisecondOfNow());
    // Has to come before the game manager's Initialize(): the event is raised inside that call,
    // and unheard it would leave mBInitialized false.
    EventManagerScript::StartListening(EventManagerScript::EVENT__DATA_IS_LOADED,
                                       DataLoadedListener());
    // Loads the data and raises the event before it returns.
    if (MyGameManager* gameManager = MyGameManager::Instance()) gameManager->Initialize();
}

void ScreensManager::ConintinueInitializationAfterDataLoading(const EventArgument& /*obj*/) {
    EventManagerScript::StopListening(EventManagerScript::EVENT__DATA_IS_LOADED,
                                      DataLoadedListener());
    if (AudioManager* audio = AudioManager::Instance()) audio->Initialize();
    if (AnalyticsUtils* analytics = AnalyticsUtils::Instance()) analytics->Initialize();
    MyGameManager* gameManager = MyGameManager::Instance();
    if (!gameManager) return;  // shutting down; the accessor has said so
    PlayerDataVO::General& general = gameManager->playerData().general;
    if (general.isFirstTime) {
        general.isFirstTime = false;
        gameManager->SaveData();
    }
    mBInitialized = true;
    // The screens were complete before the data was, so their start was put off until now.
    if (mScreenIsPendingStart) PrepareNewScene();
}

void ScreensManager::ScreenInitFinished(int screenIndex, engine::SceneObject* screenObject) {
    if (screenIndex < 0 || screenIndex >= kScreenCount) {
        engine::Log::Error("A screen registered with index " + std::to_string(screenIndex) +
                           ", which no screen has");
        return;
    }
    // Counted only after the range check, so a bad index neither fills a slot nor brings the scene
    // nearer to its start.
    mNumOfScreensInSceneThatAreInitialized += 1;
    mScreens[screenIndex] = screenObject;
    const int count = mNumOfScreensInSceneThatAreInitialized;
    const int needed = ScreensNeededInActiveScene();
    engine::Log::Info("screens inited: " + std::to_string(count) + " out of " +
                      std::to_string(needed));
    // Equality lets the start happen at one registration only: in a scene that needs 6, the first
    // five return here.
    if (count != needed) return;
    engine::Log::Info("All screens are initialized (" + std::to_string(count) +
                      "), preparing new scene");
    // During a load LoadNewScene() picks the flag up once the load is done; before the data is
    // there, the data-loaded handler does.
    if (!mBInitialized || mDuringLoadingScene) {
        mScreenIsPendingStart = true;
    } else {
        PrepareNewScene();
    }
}

int ScreensManager::ScreensNeededInActiveScene() const {
    const int buildIndex = world().activeSceneBuildIndex();
    if (buildIndex < 0 ||
        buildIndex >= static_cast<int>(mNumOfScreensInSceneThatNeedToBeInitializedInScene.size())) {
        engine::Log::Warning("Scene '" + world().activeSceneName() +
                             "' holds no screens of the game");
        // No count matches 0, since a registration has already raised it to at least 1, so nothing
        // starts.
        return 0;
    }
    return mNumOfScreensInSceneThatNeedToBeInitializedInScene[buildIndex];
}

void ScreensManager::PrepareNewScene() {
    mAllObject = world().Find("All");
    int index = mPendingScreenIndexToShowAfterSceneLoad;
    // No screen was asked for, as when the run begins in this scene, so the scene's first screen
    // is shown. A pending index, say 9 after a load of Chapter2, is used once and reset.
    if (index == -1) {
        const std::string scene = world().activeSceneName();
        index = scene == "Chapter1" ? 1 : scene == "Chapter2" ? 7 : 0;
    } else {
        mPendingScreenIndexToShowAfterSceneLoad = -1;
    }
    // The change that led here ends with this screen.
    mSceneChangeUnderWay = false;
    // SetScreen() drops requests while mSceneChangeUnderWay is true, so the flag must be cleared
    // first.
    SetScreen(index, mKeepBackgroundMusicNextScreenIndex, mGameWasSaved);
}

void ScreensManager::OnScreenFinished(bool needToSaveGame, int nextScreenIndex,
                                      bool keepBackgroundMusic) {
    if (mSceneChangeUnderWay) {
        // A second tap, or a screen still running out its last second: the
        // change already under way has counted this screen's time and saved.
        engine::Log::Info("Screen finish ignored: a scene change is under way");
        return;
    }
    MyGameManager* gameManager = MyGameManager::Instance();
    if (!gameManager) return;  // shutting down; the accessor has said so
    PlayerDataVO::General& general = gameManager->playerData().general;
    // A screen shown at game time 10 and finished at 25.5 adds 15.5 seconds to the stored total.
    const float total = (gameTime() - mTotalScreenTimeCounter) + general.totalGameTimePlayed;
    general.totalGameTimePlayed = play_time::RoundToHundredths(total);
    engine::Log::Info("Screen " + std::to_string(currentScreen + 1) +
                      " finished, Total game play time: " +
                      value_text::FormatDecimal(general.totalGameTimePlayed) + " sec ");
    if (nextScreenIndex == -1) nextScreenIndex = currentScreen + 1;
    // Going to the menu with a save stores -1 rather than screen 0. Without a save the old
    // checkpoint stays, though SaveData() still writes the play time.
    if (needToSaveGame) general.lastScreenPlayed = nextScreenIndex > 0 ? nextScreenIndex : -1;
    gameManager->SaveData();
    mKeepBackgroundMusicNextScreenIndex = keepBackgroundMusic;
    mGameWasSaved = needToSaveGame;
    mDuringScreen = false;
    SetScreen(nextScreenIndex, keepBackgroundMusic, needToSaveGame);
}

}  // namespace game
