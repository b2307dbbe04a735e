#pragma once

#include <string>

#include "shell/screen_base_script.h"

namespace game {

// Stands in for a chapter screen that is not built yet: a card with the
// screen's title and "coming soon"; a tap on the card finishes the screen
// with the values the real one sends, so the story runs through every scene
// change and back to the menu.
class PlaceholderScreen : public ScreenBaseScript {
  public:
    // The name of the card the player taps.
    static constexpr const char* kCardName = "UICard";

    explicit PlaceholderScreen(int screenIndex) : mIndex(screenIndex) {}

    // What this screen sends when it finishes: (save, next, keep music).
    struct Finish {
        bool save;
        int next;
        bool keepMusic;
    };
    static Finish FinishValuesOf(int screenIndex);

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

  protected:
    void OnCreate() override;

  private:
    int mIndex;
    bool mFinished = false;
};

}  // namespace game
