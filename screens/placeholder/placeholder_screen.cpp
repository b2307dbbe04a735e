#include "screens/placeholder/placeholder_screen.h"

#include "audio/audio_manager.h"
#include "data/my_game_manager.h"
#include "engine/core/scene_object.h"
#include "shell/analytics_utils.h"

namespace game {

PlaceholderScreen::Finish PlaceholderScreen::FinishValuesOf(int screenIndex) {
    switch (screenIndex) {
        case 2:  // the dream, breakfast and the walk carry their music on
        case 4:
        case 5:
            return {true, -1, true};
        case 13:
            return {false, 0, false};  // the park leads back to the menu
        default:
            return {true, -1, false};
    }
}

void PlaceholderScreen::OnCreate() {
    mScreenIndex = mIndex;
    InitBaseScript();
    StartCommon();
}

void PlaceholderScreen::OnStartScreen() {
    AnalyticsUtils::Instance()->SendScreenEvent(sceneObject().name());
    MyGameManager::Instance()->screenTimeCounter = gameTime();
    HandleMarksOnUI();
    TurnOffAllMarks();
    if (mBackgroundImage) mBackgroundImage->SetActive(true);
    if (engine::SceneObject* canvas = sceneObject().FindChild("Canvas"))
        if (engine::SceneObject* card = canvas->FindChild(kCardName)) card->SetActive(true);
    mFinished = false;
    // Music carried over from the screen before goes on.
    AudioManager* audio = AudioManager::Instance();
    if (!audio->IsBackgroundMusicPlaying()) audio->PlayBackgroundMusicScreen(-1, 1, true);
}

void PlaceholderScreen::OnUIPress(engine::SceneObject* UIObject) {
    if (mFinished || !UIObject || UIObject->name() != kCardName) return;
    mFinished = true;  // one tap, one finish
    Finish finish = FinishValuesOf(mScreenIndex);
    SendScreenFinishedEvent(finish.save, finish.next, finish.keepMusic);
}

}  // namespace game
