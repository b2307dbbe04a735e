/*
 * Turns the backend's key and pointer reports into held keys, per-frame key changes and an ordered
 * pointer queue. BeginFrame must come before a frame's new events, or it erases them; held keys
 * and the pointer's position and pressed state carry over.
 */
#include "engine/input/input.h"

namespace engine {
namespace {
// Indexed by Key, so names must follow the enum's order, one for each value before Count.
constexpr const char* kKeyNames[] = {"Escape", "Space", "Left", "Right", "Up", "Down"};
}

void Input::BeginFrame() {
    mDown.fill(false);
    mUp.fill(false);
    mPointerEvents.clear();
}

void Input::PressKey(Key key) {
    // Repeated presses of a held key raise no new down flag.
    if (!mHeld[Index(key)]) mDown[Index(key)] = true;
    mHeld[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
    if (mHeld[Index(key)]) mUp[Index(key)] = true;
    mHeld[Index(key)] = false;
}

void Input::PointerDown(Vec2 position, int pointerId) {
    mPointerPosition = position;
    mPointerPressed = true;
    mPointerEvents.push_back({PointerInput::Kind::Down, position, pointerId});
}

void Input::PointerMove(Vec2 position, int pointerId) {
    mPointerPosition = position;
    mPointerEvents.push_back({PointerInput::Kind::Move, position, pointerId});
}

void Input::PointerUp(Vec2 position, int pointerId) {
    mPointerPosition = position;
    mPointerPressed = false;
    mPointerEvents.push_back({PointerInput::Kind::Up, position, pointerId});
}

std::optional<Vec2> Input::LocateElement(const std::string& name) const {
    if (!mLocator) return std::nullopt;
    return mLocator(name);
}

std::optional<Key> Input::KeyFromName(const std::string& name) {
    for (std::size_t i = 0; i < kKeys; ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

const char* Input::KeyName(Key key) {
    return kKeyNames[Index(key)];
}

}  // namespace engine
