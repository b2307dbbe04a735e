/*
 * Merges keyboard, pad button and stick input into one set of held keys with per-frame press and
 * release edges, and queues raw device and pointer events beside them. Key changes from these
 * devices pass through Hold, which keeps a bit per source and applies the capture and
 * screen-change rules that the GetKey family then reads. BeginFrame must run before a frame's
 * events are fed in, as it wipes the previous frame's edges and queues while leaving what is held
 * untouched.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Order must match the Key values: KeyFromName casts the index found here straight back to a Key.
constexpr const char* kKeyNames[] = {"Escape", "Space",  "Left", "Right", "Up",
                                     "Down",   "Return", "Tab",  "Shift", "Back"};
constexpr const char* kPadNames[] = {"South", "East",   "West",         "North",
                                     "Start", "Select", "LeftShoulder", "RightShoulder",
                                     "Up",    "Down",   "Left",         "Right"};

// The keys a pad button stands for.
struct PadKeys {
    std::optional<Key> first, second;
};
// Buttons without a case give two empty keys, so they reach readers only as pad buttons.
// LeftShoulder gives two keys, held together as Shift+Tab.
PadKeys KeysOf(PadButton button) {
    switch (button) {
        case PadButton::South:
            return {Key::Space, {}};
        case PadButton::East:
            return {Key::Back, {}};
        case PadButton::Start:
            return {Key::Escape, {}};
        case PadButton::RightShoulder:
            return {Key::Tab, {}};
        case PadButton::LeftShoulder:
            return {Key::Shift, Key::Tab};
        case PadButton::Up:
            return {Key::Up, {}};
        case PadButton::Down:
            return {Key::Down, {}};
        case PadButton::Left:
            return {Key::Left, {}};
        case PadButton::Right:
            return {Key::Right, {}};
        default:
            return {};
    }
}

// A stick past this is an arrow held; it lets go below the lower mark, so a
// thumb resting near the edge does not flicker.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.35f;
}  // namespace

void Input::BeginFrame() {
    mDown.fill(false);
    mUp.fill(false);
    mPadDown.fill(false);
    // Must come before the fill, or the marks of the frame just ended would be lost.
    mReadBefore = mReadNow;
    mReadNow.fill(false);
    mPadRemoved = false;
    mDeviceEvents.clear();
    mPointerEvents.clear();
    mUpHidden.fill(false);
    mLeftBehindUp.fill(false);
    // A key held when a capture began is let go now, for every reader alike.
    mCaptureRelease = mReleaseDue;
    mReleaseDue.fill(false);
}

// Edges arise only when the whole source mask leaves or reaches zero. With an arrow held by both
// the stick and the pad, letting go of one leaves the other's bit set, so no release is seen until
// the second lets go.
void Input::Hold(Key key, Source source, bool down) {
    std::uint8_t& held = mHeld[Index(key)];
    const bool was = held != 0;
    held = down ? (held | source) : (held & ~source);
    const std::size_t k = Index(key);
    if (!was && held) {
        mDown[k] = true;
        if (mCaptured && !mPassing[k]) mSwallowed[k] = true;
    }
    if (was && !held) {
        mUp[k] = true;
        if (mLeftBehind[k]) {
            mLeftBehind[k] = false;
            mLeftBehindUp[k] = true;
        }
        // During a capture the swallowed mark stays after the key is let go; ReleaseKeys clears it
        // later.
        if (mSwallowed[k] && !mCaptured) {
            mSwallowed[k] = false;
            mUpHidden[k] = true;
        }
    }
}

bool Input::GetKey(Key key) const {
    Read(key);
    if (mLeftBehind[Index(key)]) return false;
    // A key held when the capture began still reads as held for the rest of that frame. The next
    // BeginFrame moves its mark to mCaptureRelease, so GetKeyUp then reports one release even
    // though the key may still be physically down.
    return Hidden(key) ? mReleaseDue[Index(key)] : mHeld[Index(key)] != 0;
}

bool Input::GetKeyDown(Key key) const {
    Read(key);
    return !Hidden(key) && PeekKeyDown(key);
}

bool Input::GetKeyUp(Key key) const {
    Read(key);
    if (mLeftBehindUp[Index(key)]) return false;
    return Hidden(key) ? mCaptureRelease[Index(key)] : mUp[Index(key)];
}

void Input::CaptureKeys(std::initializer_list<Key> passing) {
    mCaptured = true;
    mPassing.fill(false);
    for (Key key : passing)
        mPassing[Index(key)] = true;
    for (std::size_t k = 0; k < kKeys; ++k) {
        // Keys already swallowed are skipped, so a repeated capture does not hand readers a second
        // release for the same hold.
        if (mPassing[k] || mSwallowed[k]) continue;
        mSwallowed[k] = mHeld[k] != 0;
        mReleaseDue[k] = mHeld[k] != 0;
    }
}

void Input::ReleaseKeys() {
    mCaptured = false;
    // Keys still held stay taken until they are let go.
    for (std::size_t k = 0; k < kKeys; ++k) {
        if (mHeld[k] || !mSwallowed[k]) continue;
        mSwallowed[k] = false;
        // A key let go in the same frame the capture ends would otherwise show its release to the
        // readers that take over.
        mUpHidden[k] = mUp[k];
    }
}

// Keys held across the change read as up until fully let go, and that release is hidden too. A new
// press is needed before the next screen sees them.
void Input::ScreenChanged() {
    for (std::size_t k = 0; k < kKeys; ++k)
        if (mHeld[k]) mLeftBehind[k] = true;
    mDown.fill(false);
    mUp.fill(false);
    mPadDown.fill(false);
}

void Input::PressKey(Key key) {
    mLastDevice = InputDevice::Keyboard;
    // Repeated presses of a key already down queue no further event.
    if (!(mHeld[Index(key)] & kKeyboard))
        mDeviceEvents.push_back({DeviceInput::Kind::KeyDown, static_cast<int>(key), {}});
    Hold(key, kKeyboard, true);
}

void Input::ReleaseKey(Key key) {
    if (mHeld[Index(key)] & kKeyboard)
        mDeviceEvents.push_back({DeviceInput::Kind::KeyUp, static_cast<int>(key), {}});
    Hold(key, kKeyboard, false);
}

void Input::PressPadButton(PadButton button) {
    mLastDevice = InputDevice::Pad;
    if (mPadHeld[PadIndex(button)]) return;
    mPadHeld[PadIndex(button)] = true;
    mPadDown[PadIndex(button)] = true;
    mDeviceEvents.push_back({DeviceInput::Kind::PadDown, static_cast<int>(button), {}});
    PadKeys keys = KeysOf(button);
    if (keys.first) Hold(*keys.first, kPad, true);
    if (keys.second) Hold(*keys.second, kPad, true);
}

void Input::ReleasePadButton(PadButton button) {
    if (!mPadHeld[PadIndex(button)]) return;
    mPadHeld[PadIndex(button)] = false;
    mDeviceEvents.push_back({DeviceInput::Kind::PadUp, static_cast<int>(button), {}});
    PadKeys keys = KeysOf(button);
    if (keys.first) Hold(*keys.first, kPad, false);
    if (keys.second) Hold(*keys.second, kPad, false);
}

void Input::SetLeftStick(Vec2 stick) {
    stick = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
    if (stick == mStick) return;
    mStick = stick;
    mDeviceEvents.push_back({DeviceInput::Kind::Stick, 0, stick});
    // Small drift still queues a stick event but does not make the pad the last device used.
    if (std::abs(stick.x) > kStickPress || std::abs(stick.y) > kStickPress)
        mLastDevice = InputDevice::Pad;
    StickToArrows();
}

// For example, x going 0.6, 0.4, 0.3 presses Right at 0.6, keeps it at 0.4 and lets go at 0.3. Y
// points down, so Up follows its negative.
void Input::StickToArrows() {
    auto follow = [this](Key key, float along) {
        const bool held = (mHeld[Index(key)] & kStick) != 0;
        if (!held && along > kStickPress) Hold(key, kStick, true);
        if (held && along < kStickRelease) Hold(key, kStick, false);
    };
    follow(Key::Left, -mStick.x);
    follow(Key::Right, mStick.x);
    follow(Key::Up, -mStick.y);
    follow(Key::Down, mStick.y);
}

void Input::PadAdded() {
    ++mPads;
    mDeviceEvents.push_back({DeviceInput::Kind::PadAdded, 0, {}});
}

void Input::PadRemoved() {
    mPads = std::max(0, mPads - 1);
    mPadRemoved = true;
    mDeviceEvents.push_back({DeviceInput::Kind::PadRemoved, 0, {}});
    // Held buttons are not tracked per pad, so they are let go only when the last pad leaves.
    if (mPads > 0) return;
    // Nothing stays held by a pad that is gone.
    for (std::size_t i = 0; i < kPadButtons; ++i)
        if (mPadHeld[i]) ReleasePadButton(static_cast<PadButton>(i));
    SetLeftStick({});
}

void Input::Rumble(float strength, float seconds) {
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(strength > 0) || !(seconds > 0)) return;
    RumbleRequest asked{std::min(strength, 1.0f), std::min(seconds, 5.0f)};
    // The strongest request waiting wins, and a tie keeps the earlier one: 0.3 for 5 seconds does
    // not replace 0.4 for 1 second.
    if (!mRumble || asked.strength > mRumble->strength) mRumble = asked;
}

std::optional<Input::RumbleRequest> Input::TakeRumble() {
    std::optional<RumbleRequest> taken = mRumble;
    // Cleared on taking, so each request is handed out at most once.
    mRumble.reset();
    return taken;
}

void Input::PointerDown(Vec2 position, int pointerId) {
    mLastDevice = InputDevice::Pointer;
    mPointerPosition = position;
    mPointerPressed = true;
    mPointerEvents.push_back({PointerInput::Kind::Down, position, pointerId});
}

// Moving alone leaves the last device and the pressed state as they were.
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

std::optional<PadButton> Input::PadButtonFromName(const std::string& name) {
    for (std::size_t i = 0; i < kPadButtons; ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}

const char* Input::PadButtonName(PadButton button) {
    return kPadNames[PadIndex(button)];
}

}  // namespace engine
