#include "shell/screen_base_script.h"

#include "data/my_game_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/screens_manager.h"
#include "shell/ui_parts.h"

namespace game {

void ScreenBaseScript::StartCommon() {
    sceneObject().SetActive(false);
    ScreensManager* flow = ScreensManager::Instance();
    on_screen_finish.AddListener(
        ScreenFinishEvent::Listener::Bind<&ScreensManager::OnScreenFinished>(*flow));
    flow->ScreenInitFinished(mScreenIndex, &sceneObject());
}

void ScreenBaseScript::StartScreen() {
    engine::SceneObject* holder = world().Find("EventSystem");
    mEventDispatcher = holder ? holder->GetComponent<engine::EventDispatcher>() : nullptr;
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
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    mBOnGoingAnimation = false;
}

void ScreenBaseScript::SendScreenFinishedEvent(bool saveGame, int nextScreen,
                                               bool keepBackgroundMusic) {
    if (on_screen_finish.empty()) return;
    if (MyGameManager::Instance()->debugMode) {
        ScreensManager::Instance()->OnScreenFinished(false, 0, false);
        return;
    }
    on_screen_finish.Invoke(saveGame, nextScreen, keepBackgroundMusic);
}

}  // namespace game
