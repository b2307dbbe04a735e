#pragma once

#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine.h"
#include "shell/event_manager_script.h"
#include "shell/singleton.h"

namespace game {

class ScreenBaseScript;

// The screen flow: collects the loaded scene's screens as they register, shows
// one at a time, and on each finish adds the play time, saves and moves on,
// loading another scene when the next screen lives there. One scene change
// runs at a time: finishes and screen changes asked for while one is under
// way are dropped.
class ScreensManager : public Singleton<ScreensManager> {
  public:
    static constexpr const char* kTypeName = "ScreensManager";
    static constexpr int kScreenCount = 14;

    // The screen now shown; -1 before the first one and during a scene load.
    int currentScreen = -1;

    // Called by each scene's kick-off object.
    void Initialize();
    // A screen's registration, from its creation hook.
    void ScreenInitFinished(int screenIndex, engine::SceneObject* screenObject);
    // Shows a screen, loading its scene first when needed. The checkpoint flag
    // is accepted and has no effect.
    void SetScreen(int newScreenindex, bool keepBackgroundMusicNextScreenIndex,
                   bool needToShowCheckpointAnimation);
    // The finish event of every screen; nextScreenIndex -1 means the next one.
    void OnScreenFinished(bool needToSaveGame, int nextScreenIndex, bool keepBackgroundMusic);

    // Bound in the scenes.
    void ReturnToMainMenu() { OnScreenFinished(false, 0, false); }
    void GoToMainMenu() { OnScreenFinished(false, 0, false); }

    // Hooks the scenes may bind; they do nothing.
    void ShowBadUIClick(engine::Vec3 /*position*/) {}
    void ShowGoodIClick(engine::Vec3 /*position*/) {}
    void ShowOnGoingAnimation() {}
    void HideOnGoingAnimation() {}
    void ShowCheckpointAnimation() {}

    // True from the moment a scene change starts until the new scene's first
    // screen is shown.
    bool sceneChangeUnderWay() const { return mSceneChangeUnderWay; }

  private:
    void ConintinueInitializationAfterDataLoading(const EventArgument& obj);
    void PrepareNewScene();
    engine::Routine LoadNewScene(int screenIndex, std::string sceneName);
    // After a load: gives the new scene's screens a few frames to register,
    // then names the ones missing and ends the change.
    engine::Routine WaitForScreensToRegister(std::string sceneName, int change);
    void ReportMissingScreens(const std::string& sceneName);
    void StartTransition();
    void PrepareToUnloadScene();
    void UnloadScreens(int first, int last);
    void UnloadScreen(engine::SceneObject* screenObject);
    // The scene that holds a screen index ("" for none).
    static std::string SceneOfScreen(int screenIndex);
    int ScreensNeededInActiveScene() const;
    void ShowScreenInThisScene(int newScreenindex, bool keepBackgroundMusicNextScreenIndex);
    EventManagerScript::Listener DataLoadedListener();

    std::array<engine::Ref<engine::SceneObject>, kScreenCount> mScreens{};
    bool mDuringScreen = false;
    bool mBInitialized = false;
    bool mKeepBackgroundMusicNextScreenIndex = false;
    bool mGameWasSaved = false;
    bool mDuringLoadingScene = false;
    float mTotalScreenTimeCounter = 0;
    engine::Ref<ScreenBaseScript> mCurrentScreenScript;
    engine::Ref<engine::SceneObject> mAllObject;
    std::array<int, 3> mNumOfScreensInSceneThatNeedToBeInitializedInScene{1, 6, 7};
    int mNumOfScreensInSceneThatAreInitialized = 0;
    bool mScreenIsPendingStart = false;
    int mPendingScreenIndexToShowAfterSceneLoad = -1;
    bool mSceneChangeUnderWay = false;
    int mSceneChangeNumber = 0;  // counts the scene changes started
};

}  // namespace game
