#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/draw_order.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class SceneObject;
class World;
struct PointerInput;

// The interface's part of the frame. In the input phase it lays out the
// canvases, then turns this frame's pointer events into hook calls:
// - a press goes Down to the topmost element that catches presses at its
//   place (or the nearest object above that element with pointer hooks);
// - moves while pressed go as Drag to that same element, wherever they are;
// - the release goes Up to it, and Click too when the release lands on it.
// It also lets scripted input find an element's centre by its object's name.
class InterfaceSystem : public FrameSystem {
  public:
    explicit InterfaceSystem(World& world);
    ~InterfaceSystem() override;

    void ProcessInput() override;

    // The elements that catch presses at a display position, topmost first,
    // in the draw list's order; only those at or below `within` when given.
    std::vector<SceneObject*> HitsAt(Vec2 displayPosition, const SceneObject* within = nullptr);
    // The centre on the display of the active element whose object has this
    // name, if it catches presses.
    std::optional<Vec2> LocateElement(const std::string& name);
    // What hooks are told for a pointer at this display position.
    PointerEventData EventDataAt(Vec2 displayPosition, SceneObject* pressed,
                                 int pointerId = 0) const;
    // The object a pointer's press began on, while it is held.
    SceneObject* pressedObject(int pointerId = 0) const;

    // Gives presses only to elements at or below `root` (an overlay holding
    // the game): a press already held elsewhere is let go there at once (Up,
    // no click), later presses elsewhere reach nothing. A capture whose root
    // is gone keeps every press from everything until released.
    void Capture(SceneObject& root);
    void ReleaseCapture();
    bool captured() const { return mCaptured; }
    // Whether presses may reach `target` now (always, unless captured).
    bool Reachable(const SceneObject* target) const;
    // Tells the live pointer hooks of `target` of one event at a display
    // position (the keyboard's focus presses through here too).
    void Deliver(const Ref<SceneObject>& target, PointerEventKind kind, Vec2 position,
                 int pointerId = 0);
    // The object that takes a press on this element: itself or the nearest
    // object above it with live pointer hooks; null when none has any.
    static SceneObject* HookTargetOf(SceneObject* hit);

    // Places the root canvases and their rectangles for the display and camera.
    void LayOutCanvases();
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

  private:
    struct Press {
        int pointerId;
        Ref<SceneObject> target;
        Vec2 last;
    };
    void PointerDown(const PointerInput& event);
    void PointerMove(const PointerInput& event);
    void PointerUp(const PointerInput& event);
    SceneObject* TopmostTarget(Vec2 displayPosition);
    Press* FindPress(int pointerId);
    void ForgetPress(int pointerId);

    World& mWorld;
    std::vector<Canvas*> mCanvases;
    std::vector<Press> mPresses;
    bool mCaptured = false;
    Ref<SceneObject> mCaptureRoot;
    DrawOrder mOrder;
};

}  // namespace engine
