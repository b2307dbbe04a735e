// The screen change: within the loaded scene, or through a scene load.
#include <chrono>

#include "audio/audio_manager.h"
#include "engine/app_services/application.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/draw_list_builder.h"
#include "shell/level_loader.h"
#include "shell/play_time.h"
#include "shell/screen_base_script.h"
#include "shell/screens_manager.h"

namespace game {

// The screen numbers of each scene, as inclusive ranges: 6 gives "Chapter1", 7 gives "Chapter2". A
// number outside 0 to 13 gives an empty name, which SetScreen takes to mean that the screen does
// not exist. PrepareToUnloadScene repeats these ranges, so both must change together.
std::string ScreensManager::SceneOfScreen(int screenIndex) {
    if (screenIndex == 0) return "Main";
    if (screenIndex >= 1 && screenIndex <= 6) return "Chapter1";
    if (screenIndex >= 7 && screenIndex <= 13) return "Chapter2";
    return "";
}

void ScreensManager::SetScreen(int newScreenindex, bool keepBackgroundMusicNextScreenIndex,
                               bool /*needToShowCheckpointAnimation*/) {
    // A request made during a scene change is dropped, not queued, so the caller has to ask again
    // later.
    if (mSceneChangeUnderWay) {
        engine::Log::Info("Screen change to " + std::to_string(newScreenindex) +
                          " ignored: a scene change is under way");
        return;
    }
    const std::string sceneName = SceneOfScreen(newScreenindex);
    if (sceneName.empty()) {
        engine::Log::Error("Screen " + std::to_string(newScreenindex) + " does not exist");
        return;
    }
    engine::Log::Info("Screen changed from: " + std::to_string(currentScreen) +
                      " to: " + std::to_string(newScreenindex));
    engine::Application::ReclaimUnusedResources();
    if (currentScreen != -1 && mCurrentScreenScript) mCurrentScreenScript->OnPrepareToCloseScreen();
    if (world().activeSceneName() != sceneName) {
        // Set before the routine starts, because the old scene stays active for the length of the
        // transition and a second request in that time must be refused. The number lets a waiting
        // routine tell its own change from a later one.
        mSceneChangeUnderWay = true;
        ++mSceneChangeNumber;
        StartRoutine(LoadNewScene(newScreenindex, sceneName));
        return;
    }
    ShowScreenInThisScene(newScreenindex, keepBackgroundMusicNextScreenIndex);
}

// Indexes mScreens without a range check and relies on SetScreen having refused unknown numbers.
// An unregistered screen returns before the old one is hidden, so the old one stays current.
void ScreensManager::ShowScreenInThisScene(int newScreenindex,
                                           bool keepBackgroundMusicNextScreenIndex) {
    engine::SceneObject* next = mScreens[newScreenindex].get();
    if (!next) {
        engine::Log::Error("Screen " + std::to_string(newScreenindex) + " has not registered");
        return;
    }
    // Needs the old value of currentScreen, so it comes before the assignment below. Asking for
    // the screen already shown switches it off here and on again further down.
    if (currentScreen != -1 && mScreens[currentScreen]) mScreens[currentScreen]->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) {
        if (!keepBackgroundMusicNextScreenIndex) audio->StopBackgroundMusic();
        audio->PrepareAudioForScreen(newScreenindex, keepBackgroundMusicNextScreenIndex);
    }
    engine::Log::Info("Starting screen: " + std::to_string(newScreenindex));
    // Holds the game time at which the screen started, not a running total.
    mTotalScreenTimeCounter = gameTime();
    mCurrentScreenScript = next->GetComponent<ScreenBaseScript>();
    if (mAllObject) mAllObject->SetPosition(engine::Vec3::Zero());
    // Assigned before activation and StartScreen, so that code run by either already sees the new
    // number.
    currentScreen = newScreenindex;
    // Keys still held, and this frame's presses, were meant for the screen left.
    world().input().ScreenChanged();
    next->SetActive(true);
    world().system<engine::DrawListBuilder>().readAhead().SetRoot(next);
    if (mCurrentScreenScript) mCurrentScreenScript->StartScreen();
    mDuringScreen = true;
}

// The name is taken by value because the routine outlives SetScreen, whose local string is gone
// after the first wait.
engine::Routine ScreensManager::LoadNewScene(int screenIndex, std::string sceneName) {
    StartTransition();
    co_await engine::Seconds(1.0f);
    // Must run while the old scene is still active, since the active scene's name decides which
    // screens are unloaded.
    PrepareToUnloadScene();
    currentScreen = -1;
    mNumOfScreensInSceneThatAreInitialized = 0;
    mDuringLoadingScene = true;
    mPendingScreenIndexToShowAfterSceneLoad = screenIndex;

    const auto loadStarted = std::chrono::steady_clock::now();
    engine::Log::Info("Loading new scene: " + sceneName);
    // Cleared before the load begins, so that finding it set afterwards means it was set during
    // this load. Clearing it later could lose that start.
    mScreenIsPendingStart = false;
    auto load = world().sceneLoader().LoadAsync(sceneName);
    while (!load->isDone())
        co_await engine::EndOfFrame();

    // Real time, without the second spent on the transition.
    const int seconds = play_time::SecondsComponent(std::chrono::steady_clock::now() - loadStarted);
    engine::Log::Info("Loading scene finished (" + std::to_string(seconds) +
                      " sec) . screenIndex: " + std::to_string(screenIndex) +
                      ", sceneName: " + sceneName);
    mDuringLoadingScene = false;
    if (mScreenIsPendingStart) {
        PrepareNewScene();
    } else {
        co_await WaitForScreensToRegister(sceneName, mSceneChangeNumber);
    }
}

void ScreensManager::StartTransition() {
    engine::SceneObject* holder = world().Find("LevelLoader");
    LevelLoader* loader = holder ? holder->GetComponent<LevelLoader>() : nullptr;
    if (!loader) {
        engine::Log::Warning("No LevelLoader in scene '" + world().activeSceneName() +
                             "'; changing scene without a transition");
        return;
    }
    loader->LoadNextScene();
}

void ScreensManager::PrepareToUnloadScene() {
    const std::string scene = world().activeSceneName();
    if (scene == "Main") UnloadScreens(0, 0);
    if (scene == "Chapter1") UnloadScreens(1, 6);
    if (scene == "Chapter2") UnloadScreens(7, 13);
}

// Both bounds are inclusive, so (0, 0) unloads one screen. The slots are emptied only after the
// whole range has been unhooked and destroyed.
void ScreensManager::UnloadScreens(int first, int last) {
    for (int index = first; index <= last; ++index)
        UnloadScreen(mScreens[index].get());
    for (int index = first; index <= last; ++index)
        mScreens[index].reset();
}

void ScreensManager::UnloadScreen(engine::SceneObject* screenObject) {
    if (!screenObject) return;
    engine::Log::Info("Unloading screen: " + screenObject->name());
    if (auto* screen = screenObject->GetComponent<ScreenBaseScript>()) {
        // Unhooked before the object is destroyed, so that a finish raised from then on no longer
        // reaches OnScreenFinished.
        screen->on_screen_finish.RemoveListener(
            ScreenFinishEvent::Listener::Bind<&ScreensManager::OnScreenFinished>(*this));
    }
    world().Destroy(screenObject);
}

}  // namespace game
