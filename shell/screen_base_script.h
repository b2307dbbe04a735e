#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "shell/bound_event.h"

namespace engine {
class AnimationController;
class CanvasHitTest;
class EventDispatcher;
struct PointerEventData;
}  // namespace engine

namespace game {

// The finish event of a screen: save, next screen (-1: the following one),
// keep the background music.
using ScreenFinishEvent = BoundEvent<bool, int, bool>;

// The base of every screen. A subclass's creation hook sets mScreenIndex, then
// calls InitBaseScript() and StartCommon(); the flow later activates the
// screen object and calls StartScreen(), which hands over to OnStartScreen().
//
// Scene content, by name: the screen object's first child "Canvas" (with a
// hit test); under it "BackgroundImage", interface marks named "UI..." (each
// with an image) and elements named "DT..." that stay on when the marks go off.
class ScreenBaseScript : public engine::Behaviour {
  public:
    // Subscribers are added and removed one by one; only the screen raises it.
    ScreenFinishEvent on_screen_finish;

    int screenIndex() const { return mScreenIndex; }

    // Called by the flow right after it has activated the screen object.
    void StartScreen();

    // The screen's own start. Every screen opens it the same way: analytics
    // event with the screen object's name, the game manager's
    // screenTimeCounter, HandleMarksOnUI(), TurnOffAllMarks(), then (chapter
    // screens) the background image.
    virtual void OnStartScreen() {}
    // Called by the flow before it leaves this screen.
    virtual void OnPrepareToCloseScreen() {}
    // Hides the screen, subscribes the flow to its finish and registers it.
    virtual void StartCommon();
    // A tap on one of the screen's hooked images (never the background).
    virtual void OnUIPress(engine::SceneObject* UIObject);

    // Gives every image active at this moment in the screen's subtree a new
    // set of pointer hooks with one click entry; a second call hooks again,
    // so each tap is then delivered twice.
    void HandleMarksOnUI();
    // Deactivates every direct child of "Canvas" whose name does not begin with "DT".
    void TurnOffAllMarks();
    // The click entry of every hooked image.
    void ActionCallback(const engine::PointerEventData& event);
    // The topmost interface element under a display position (z is ignored),
    // or nullptr when nothing is hit or there is no hit test.
    engine::SceneObject* GetHitForCanvas(engine::CanvasHitTest* hitTest, engine::Vec3 position);

  protected:
    // Finds the animator, the canvas, its hit test, the background and the marks.
    void InitBaseScript();

    // How every screen's start opens: the analytics event with the screen
    // object's name, the game manager's screenTimeCounter, HandleMarksOnUI()
    // and TurnOffAllMarks(). The background and the rest are the screen's.
    void OpenScreen();

    // Turns the marks off for a sequence; warns when one is already showing.
    void ShowONGoingAnimation();
    // Brings the background back (only the background) and clears the flag.
    void HideOnGoingAnimation();
    bool IsOnGoingAnimation() const { return mBOnGoingAnimation; }

    // The one way a screen ends. In debug mode it goes back to the main menu
    // without a checkpoint, whatever the values say.
    void SendScreenFinishedEvent(bool saveGame, int nextScreen, bool keepBackgroundMusic);

    void SendGameFlowEventWithCheck(int /*eventId*/, long /*param*/) {}

    int mScreenIndex = -1;
    bool mBOnGoingAnimation = false;
    engine::Ref<engine::SceneObject> mBackgroundImage;
    engine::Ref<engine::AnimationController> mAnimator;
    // The interface marks of the canvas, in order.
    std::vector<engine::Ref<engine::SceneObject>> mAllUIElements;
    engine::Ref<engine::CanvasHitTest> mCanvasGR;

  private:
    engine::SceneObject* FindCanvas() const;

    int mScreenUserClicks = 0;
    std::string mCurrentStateName = "None";
    engine::Ref<engine::EventDispatcher> mEventDispatcher;
};

}  // namespace game
