#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vec.h"
#include "shell/screen_base_script.h"

namespace game::testing {

// What a screen of the chain sends when it finishes.
struct FinishValues {
    bool save;
    int next;
    bool keepMusic;
};
FinishValues ChainFinish(int screenIndex);

// A stand-in screen: opens like every screen, offers its "UIButton" mark and
// finishes on demand.
class FixtureScreen : public ScreenBaseScript {
  public:
    explicit FixtureScreen(int index) : mFixedIndex(index) {}

    // Finishes with the chain's values for this screen.
    void Finish();
    void FinishWith(bool save, int next, bool keepMusic) {
        SendScreenFinishedEvent(save, next, keepMusic);
    }

    int starts = 0;
    int closes = 0;
    std::vector<std::string> presses;
    bool finishWhenDestroyed = false;

    // The protected parts, for tests.
    const std::vector<engine::Ref<engine::SceneObject>>& marks() const { return mAllUIElements; }
    engine::SceneObject* background() const { return mBackgroundImage.get(); }
    engine::AnimationController* animator() const { return mAnimator.get(); }
    engine::CanvasHitTest* hitTest() const { return mCanvasGR.get(); }
    void ShowOnGoing() { ShowONGoingAnimation(); }
    void HideOnGoing() { HideOnGoingAnimation(); }
    bool onGoing() const { return IsOnGoingAnimation(); }

  protected:
    void OnCreate() override;
    void OnStartScreen() override;
    void OnPrepareToCloseScreen() override { ++closes; }
    void OnUIPress(engine::SceneObject* UIObject) override { presses.push_back(UIObject->name()); }
    void OnDestroy() override;

  private:
    int mFixedIndex;
};

// How a fixture scene wakes its screens.
enum class Wake {
    ByKickoff,        // the kick-off object activates them, then starts the flow
    BeforeKickoff,    // they are active in the stored scene and register as it awakes
    AfterInitialize,  // the kick-off starts the flow; they wake one frame later
};

// The screen objects of a fixture scene are named "Screen<index>", under "All",
// each with a "Canvas" holding "BackgroundImage", "UIButton", "DTTitle" and
// "Decor". The scene also holds "Kickoff", "LevelLoader" (transition with a
// trigger "Start") and "EventSystem".
void BuildFixtureScene(engine::Scene& scene, int firstScreen, int lastScreen,
                       Wake wake = Wake::ByKickoff);

// Registers "Main", "Chapter1" and "Chapter2" with 1, 6 and 7 fixture screens.
void RegisterFixtureScenes(engine::SceneLoader& loader, Wake wake = Wake::ByKickoff);

// An interface element with an image at `position` (from its parent's
// centre) and of `size`: a mark, a button, a background.
engine::SceneObject& AddImage(engine::SceneObject& parent, const std::string& name,
                              engine::Vec2 position, engine::Vec2 size);

// The fixture screen now active, or nullptr.
FixtureScreen* ShownScreen(engine::World& world);

}  // namespace game::testing
