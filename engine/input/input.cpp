#include "engine/input/input.h"

namespace engine {
namespace {
constexpr const char* kKeyNames[] = {"Escape", "Space", "Left", "Right", "Up", "Down"};
}

void Input::BeginFrame() {
    mDown.fill(false);
    mUp.fill(false);
    mUpHidden.fill(false);
    mPointerEvents.clear();
    // A key held when a capture began is let go now, for every reader alike.
    mCaptureRelease = mReleaseDue;
    mReleaseDue.fill(false);
}

void Input::PressKey(Key key) {
    const std::size_t k = Index(key);
    if (!mHeld[k]) mDown[k] = true;
    mHeld[k] = true;
    if (mCaptured && !mPassing[k]) mSwallowed[k] = true;
}

void Input::ReleaseKey(Key key) {
    const std::size_t k = Index(key);
    if (mHeld[k]) mUp[k] = true;
    mHeld[k] = false;
    if (mSwallowed[k] && !mCaptured) {
        mSwallowed[k] = false;
        mUpHidden[k] = true;
    }
}

bool Input::GetKey(Key key) const {
    return Hidden(key) ? mReleaseDue[Index(key)] : mHeld[Index(key)];
}

bool Input::GetKeyDown(Key key) const {
    return !Hidden(key) && mDown[Index(key)];
}

bool Input::GetKeyUp(Key key) const {
    return Hidden(key) ? mCaptureRelease[Index(key)] : mUp[Index(key)];
}

void Input::CaptureKeys(std::initializer_list<Key> passing) {
    mCaptured = true;
    mPassing.fill(false);
    for (Key key : passing)
        mPassing[Index(key)] = true;
    for (std::size_t k = 0; k < kKeys; ++k) {
        if (mPassing[k] || mSwallowed[k]) continue;
        mSwallowed[k] = mHeld[k];
        mReleaseDue[k] = mHeld[k];
    }
}

void Input::ReleaseKeys() {
    mCaptured = false;
    // Keys still held stay taken until they are let go.
    for (std::size_t k = 0; k < kKeys; ++k) {
        if (mHeld[k] || !mSwallowed[k]) continue;
        mSwallowed[k] = false;
        mUpHidden[k] = mUp[k];
    }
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
