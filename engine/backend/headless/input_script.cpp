#include "engine/backend/headless/input_script.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {
// A tap's release, and a key's, come one frame later; this is less than any
// frame step the game runs at.
constexpr double kNextFrame = 1e-4;
// Replay files keep times to the microsecond; a step due within that is due now.
constexpr double kTimeSlack = 1e-6;
// Moves of a drag, per second.
constexpr int kDragMovesPerSecond = 60;
}  // namespace

InputScript& InputScript::Add(Step step) {
    step.order = mOrder++;
    auto at = std::upper_bound(mSteps.begin() + static_cast<long>(mNext), mSteps.end(), step,
                               [](const Step& a, const Step& b) { return a.time < b.time; });
    mSteps.insert(at, std::move(step));
    return *this;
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
    Press(time, from);
    int moves = std::max(1, static_cast<int>(std::ceil(over * kDragMovesPerSecond)));
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        Add({time + over * t,
             Kind::Move,
             Lerp(Vec3(from), Vec3(to), t).xy(),
             {},
             Key::Escape,
             {},
             0});
    }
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

InputScript& InputScript::At(double time, std::function<void()> action) {
    return Add({time, Kind::Action, {}, {}, Key::Escape, std::move(action), 0});
}

void InputScript::Feed(double now, Input& input, const std::function<Vec2(Vec2)>& toDisplay) {
    auto map = [&](Vec2 p) { return toDisplay ? toDisplay(p) : p; };
    // One release per frame at most, so that a press and its release land in
    // different frames even when both are due.
    bool pressedThisFrame = false;
    while (mNext < mSteps.size() && mSteps[mNext].time <= now + kTimeSlack) {
        Step& step = mSteps[mNext];
        bool isRelease = step.kind == Kind::Release || step.kind == Kind::KeyUp;
        if (isRelease && pressedThisFrame && step.time > mLastFed) break;
        ++mNext;
        switch (step.kind) {
            case Kind::Press:
                input.PointerDown(map(step.point));
                pressedThisFrame = true;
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
                    // Add() may move the steps; stop here, the release comes next frame.
                    mLastFed = now;
                    return;
                }
                Log::Error("Replay: no interface element named '" + step.element +
                           "' catches presses");
                break;
            case Kind::Action:
                if (step.action) step.action();
                break;
        }
    }
    mLastFed = now;
}

bool InputScript::finished() const {
    return mNext >= mSteps.size();
}

void InputScript::Clear() {
    mSteps.clear();
    mNext = 0;
}

}  // namespace engine
