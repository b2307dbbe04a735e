#include "screens/park/park_screen_manager.h"

#include "audio/audio_manager.h"
#include "engine/app_services/application.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "shell/app_configuration_script.h"

namespace game {

void ParkScreenManager::OnCreate() {
    mScreenIndex = 13;
    InitBaseScript();
    StartCommon();
}

void ParkScreenManager::OnStartScreen() {
    OpenScreen();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    // The park's tune is heard once; the credits bring their own song.
    AudioManager::Instance()->PlayBackgroundMusicScreen(-1, 1, false);
}

void ParkScreenManager::OnCreditsStart() {
    // From here to the menu the story cannot be paused.
    if (pauseMenu) pauseMenu->SetActive(false);
    StartRoutine(EndMusic());
}

engine::Routine ParkScreenManager::EndMusic() {
    co_await engine::Seconds(1);
    AudioManager::Instance()->PlaySound(AudioManager::Sound_parkScreen_endMusic);
}

void ParkScreenManager::OnAnimationFinished() {
    if (mUIFacebookLinkImage) mUIFacebookLinkImage->SetActive(true);
}

void ParkScreenManager::OnUIPress(engine::SceneObject* UIObject) {
    if (!UIObject || UIObject != mUIFacebookLinkImage.get()) return;
    engine::Log::Info("Clicked on link");
    // Anything but an http or https address is refused with a warning.
    engine::Application::OpenURL(AppConfigurationScript::SOCIAL_PAGE_URL);
}

void ParkScreenManager::OnFinishGame() {
    SendScreenFinishedEvent(false, 0, false);
}

}  // namespace game
