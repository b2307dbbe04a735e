#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace engine {

// Input for headless runs: presses, releases, taps (at a point or on a named
// interface element), drags and keys at given times, in seconds of unscaled
// time since the start. Points are in the 1920 x 1080 design space, origin top
// left. A tap or key press goes down in its frame and up in the next.
class InputScript {
  public:
    InputScript& Press(double time, Vec2 point);
    InputScript& Release(double time, Vec2 point);
    // Moves a pointer (held or not) to a point.
    InputScript& Move(double time, Vec2 point);
    InputScript& Tap(double time, Vec2 point);
    InputScript& TapElement(double time, std::string elementName);
    // Presses at `from`, moves towards `to` in every frame of `over` seconds
    // (each frame's move where the drag is at that frame's time), then releases
    // at `to` in the frame after. A duration that is negative or not finite
    // counts as 0.
    InputScript& Drag(double time, Vec2 from, Vec2 to, double over);
    InputScript& KeyDown(double time, Key key);
    InputScript& KeyUp(double time, Key key);
    InputScript& KeyTap(double time, Key key);
    // A pad's buttons, stick (each axis in -1..1, y down) and plugging, as
    // SDL's game controllers give them.
    InputScript& PadDown(double time, PadButton button);
    InputScript& PadUp(double time, PadButton button);
    InputScript& PadTap(double time, PadButton button);
    InputScript& Stick(double time, Vec2 stick);
    InputScript& PadAdded(double time);
    InputScript& PadRemoved(double time);
    // Any other scripted step (a screenshot, quitting).
    InputScript& At(double time, std::function<void()> action);

    // Feeds into `input` everything due up to `now` that has not been fed yet.
    // `toDisplay` maps design-space points to display pixels.
    void Feed(double now, Input& input, const std::function<Vec2(Vec2)>& toDisplay = {});
    bool finished() const;
    void Clear();

    struct ActiveDrag {
        double start, over;
        Vec2 from, to;
    };

  private:
    enum class Kind {
        Press,
        Move,
        Release,
        TapElement,
        KeyDown,
        KeyUp,
        Action,
        DragStart,
        PadDown,
        PadUp,
        Stick,
        PadAdded,
        PadRemoved
    };
    struct Step {
        double time;
        Kind kind;
        Vec2 point;
        std::string element;
        Key key = Key::Escape;
        std::function<void()> action;
        long order;
        bool inDisplayPixels = false;  // a located element's point, not design space
        Vec2 to = {};                  // a drag's end
        double over = 0;               // a drag's duration
        PadButton pad = PadButton::South;
    };
    InputScript& Add(Step step);
    // Brings the steps added since the last feed into the order of time.
    void SortNewSteps();
    void MoveDrags(double now, Input& input, const std::function<Vec2(Vec2)>& map);

    // Sorted by time, then by insertion, up to mSorted; steps added since
    // wait after it until the next feed sorts them in.
    std::vector<Step> mSteps;
    std::size_t mSorted = 0;
    std::size_t mNext = 0;
    long mOrder = 0;
    double mLastFed = -1;
    std::vector<ActiveDrag> mDrags;
};

}  // namespace engine
