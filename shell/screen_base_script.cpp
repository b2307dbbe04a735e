/*
 * Takes a screen from registration to its finish. StartCommon hides the screen, binds the flow to
 * its finish event and registers it under its index. OpenScreen reports the screen, stamps its
 * opening time and prepares its clicks. SendScreenFinishedEvent hands control back to the flow.
 */
#include "shell/screen_base_script.h"

#include "data/my_game_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/event_dispatcher.h"
#include "shell/analytics_utils.h"
#include "shell/screens_manager.h"

namespace game {

void ScreenBaseScript::StartCommon() {
    sceneObject().SetActive(false);
    ScreensManager* flow = ScreensManager::Instance();
    if (!flow) return;  // shutting down; the accessor has said so
    on_screen_finish.AddListener(
        ScreenFinishEvent::Listener::Bind<&ScreensManager::OnScreenFinished>(*flow));
    flow->ScreenInitFinished(mScreenIndex, &sceneObject());
}

void ScreenBaseScript::StartScreen() {
    mEventDispatcher = engine::EventDispatcher::Find(world());
    OnStartScreen();
}

void ScreenBaseScript::OnUIPress(engine::SceneObject* /*UIObject*/) {}

void ScreenBaseScript::ShowONGoingAnimation() {
    if (mBOnGoingAnimation) {
        engine::Log::Warning("On going animation already showed");
        return;
    }
    TurnOffAllMarks();
    mBOnGoingAnimation = true;
}

void ScreenBaseScript::HideOnGoingAnimation() {
    // TurnOffAllMarks switched the background off with the rest; it alone is brought back here.
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    mBOnGoingAnimation = false;
}

void ScreenBaseScript::SendScreenFinishedEvent(bool saveGame, int nextScreen,
                                               bool keepBackgroundMusic) {
    // With no listener bound the request is dropped, in debug mode too.
    if (on_screen_finish.empty()) return;
    MyGameManager* gameManager = MyGameManager::Instance();
    ScreensManager* flow = ScreensManager::Instance();
    // Debug mode ignores the arguments and sends the flow to screen 0; returning before the Invoke
    // keeps the flow from being asked twice.
    if (gameManager && flow && gameManager->debugMode) {
        flow->OnScreenFinished(false, 0, false);
        return;
    }
    on_screen_finish.Invoke(saveGame, nextScreen, keepBackgroundMusic);
}

void ScreenBaseScript::OpenScreen() {
    AnalyticsUtils::Instance()->SendScreenEvent(sceneObject().name());
    MyGameManager::Instance()->screenTimeCounter = gameTime();
    HandleMarksOnUI();
    TurnOffAllMarks();
}

}  // namespace game
