#include "engine/backend/headless/input_script.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/log/log_text.h"

namespace engine {
namespace {
// A tap's release, and a key's, come one frame later; this is less than any
// frame step the game runs at.
constexpr double kNextFrame = 1e-4;
// Replay files keep times to the microsecond; a step due within that is due now.
constexpr double kTimeSlack = 1e-6;
}  // namespace

InputScript& InputScript::Add(Step step) {
    // A time that is not a number has no place in the order of steps.
    if (!std::isfinite(step.time)) {
        Log::Error("Input script: a step at a time that is not a number is dropped");
        return *this;
    }
    step.order = mOrder++;
    mSteps.push_back(std::move(step));
    return *this;
}

// A long script is added in any order and sorted once; steps added while it
// plays are merged into the part not yet fed.
void InputScript::SortNewSteps() {
    if (mSorted == mSteps.size()) return;
    auto earlier = [](const Step& a, const Step& b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
    };
    const auto next = mSteps.begin() + static_cast<long>(mNext);
    const auto added = mSteps.begin() + static_cast<long>(std::max(mSorted, mNext));
    std::sort(added, mSteps.end(), earlier);
    std::inplace_merge(next, added, mSteps.end(), earlier);
    mSorted = mSteps.size();
}

InputScript& InputScript::Press(double time, Vec2 point) {
    return Add({time, Kind::Press, point, {}, Key::Escape, {}, 0});
}

InputScript& InputScript::Release(double time, Vec2 point) {
    return Add({time, Kind::Release, point, {}, Key::Escape, {}, 0});
}

InputScript& InputScript::Move(double time, Vec2 point) {
    return Add({time, Kind::Move, point, {}, Key::Escape, {}, 0});
}

InputScript& InputScript::Tap(double time, Vec2 point) {
    Press(time, point);
    return Release(time + kNextFrame, point);
}

InputScript& InputScript::TapElement(double time, std::string elementName) {
    return Add({time, Kind::TapElement, {}, std::move(elementName), Key::Escape, {}, 0});
}

InputScript& InputScript::Drag(double time, Vec2 from, Vec2 to, double over) {
    if (!std::isfinite(over) || over < 0) over = 0;
    Add({time, Kind::DragStart, from, {}, Key::Escape, {}, 0, false, to, over});
    return Release(time + over + kNextFrame, to);
}

InputScript& InputScript::KeyDown(double time, Key key) {
    return Add({time, Kind::KeyDown, {}, {}, key, {}, 0});
}

InputScript& InputScript::KeyUp(double time, Key key) {
    return Add({time, Kind::KeyUp, {}, {}, key, {}, 0});
}

InputScript& InputScript::KeyTap(double time, Key key) {
    KeyDown(time, key);
    return KeyUp(time + kNextFrame, key);
}

InputScript& InputScript::PadDown(double time, PadButton button) {
    Step step{time, Kind::PadDown, {}, {}, Key::Escape, {}, 0};
    step.pad = button;
    return Add(std::move(step));
}

InputScript& InputScript::PadUp(double time, PadButton button) {
    Step step{time, Kind::PadUp, {}, {}, Key::Escape, {}, 0};
    step.pad = button;
    return Add(std::move(step));
}

InputScript& InputScript::PadTap(double time, PadButton button) {
    PadDown(time, button);
    return PadUp(time + kNextFrame, button);
}

InputScript& InputScript::Stick(double time, Vec2 stick) {
    return Add({time, Kind::Stick, stick, {}, Key::Escape, {}, 0});
}

InputScript& InputScript::PadAdded(double time) {
    return Add({time, Kind::PadAdded, {}, {}, Key::Escape, {}, 0});
}

InputScript& InputScript::PadRemoved(double time) {
    return Add({time, Kind::PadRemoved, {}, {}, Key::Escape, {}, 0});
}

InputScript& InputScript::At(double time, std::function<void()> action) {
    return Add({time, Kind::Action, {}, {}, Key::Escape, std::move(action), 0});
}

namespace {

// Moves the pointer to where the drag is at `now`; true once it is at its end.
bool MoveDrag(const InputScript::ActiveDrag& drag, double now, Input& input,
              const std::function<Vec2(Vec2)>& map) {
    const double progress =
        drag.over > 0 ? std::clamp((now - drag.start) / drag.over, 0.0, 1.0) : 1.0;
    const auto t = static_cast<float>(progress);
    input.PointerMove(map(Lerp(Vec3(drag.from), Vec3(drag.to), t).xy()));
    return now + kTimeSlack >= drag.start + drag.over;
}

}  // namespace

// One move per frame for each drag under way; a drag that has reached its end
// has made its last move and is done.
void InputScript::MoveDrags(double now, Input& input, const std::function<Vec2(Vec2)>& map) {
    std::erase_if(mDrags, [&](const ActiveDrag& drag) { return MoveDrag(drag, now, input, map); });
}

void InputScript::Feed(double now, Input& input, const std::function<Vec2(Vec2)>& toDisplay) {
    auto map = [&](Vec2 p) { return toDisplay ? toDisplay(p) : p; };
    // Before the steps, so that a drag's last move comes before its release.
    MoveDrags(now, input, map);
    // One release per frame at most, so that a press and its release land in
    // different frames even when both are due.
    bool pressedThisFrame = false;
    for (SortNewSteps(); mNext < mSteps.size() && mSteps[mNext].time <= now + kTimeSlack;
         SortNewSteps()) {
        const Kind kind = mSteps[mNext].kind;
        bool isRelease = kind == Kind::Release || kind == Kind::KeyUp || kind == Kind::PadUp;
        if (isRelease && pressedThisFrame && mSteps[mNext].time > mLastFed) break;
        // A copy: an action may add steps, which moves the vector.
        const Step step = std::move(mSteps[mNext]);
        ++mNext;
        switch (step.kind) {
            case Kind::Press:
                input.PointerDown(map(step.point));
                pressedThisFrame = true;
                break;
            case Kind::DragStart:
                input.PointerDown(map(step.point));
                pressedThisFrame = true;
                // Its first move comes in the frame of the press.
                if (!MoveDrag({step.time, step.over, step.point, step.to}, now, input, map))
                    mDrags.push_back({step.time, step.over, step.point, step.to});
                break;
            case Kind::Move:
                input.PointerMove(map(step.point));
                break;
            case Kind::Release:
                input.PointerUp(step.inDisplayPixels ? step.point : map(step.point));
                break;
            case Kind::KeyDown:
                input.PressKey(step.key);
                pressedThisFrame = true;
                break;
            case Kind::KeyUp:
                input.ReleaseKey(step.key);
                break;
            case Kind::PadDown:
                input.PressPadButton(step.pad);
                pressedThisFrame = true;
                break;
            case Kind::PadUp:
                input.ReleasePadButton(step.pad);
                break;
            case Kind::Stick:
                input.SetLeftStick(step.point);
                break;
            case Kind::PadAdded:
                input.PadAdded();
                break;
            case Kind::PadRemoved:
                input.PadRemoved();
                break;
            case Kind::TapElement:
                if (auto point = input.LocateElement(step.element)) {
                    input.PointerDown(*point);
                    Add({step.time + kNextFrame,
                         Kind::Release,
                         *point,
                         {},
                         Key::Escape,
                         {},
                         0,
                         true});
                    // The release comes next frame.
                    mLastFed = now;
                    return;
                }
                Log::Error("Replay: no interface element named " + QuotedForLog(step.element) +
                           " catches presses");
                break;
            case Kind::Action:
                if (step.action) step.action();
                break;
        }
    }
    mLastFed = now;
}

bool InputScript::finished() const {
    return mNext >= mSteps.size() && mDrags.empty();
}

void InputScript::Clear() {
    mSteps.clear();
    mSorted = 0;
    mNext = 0;
    mDrags.clear();
}

}  // namespace engine
