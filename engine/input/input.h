#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// The keys the game knows. Back is the pad's East button (and Backspace): it
// backs out of an overlay without opening one.
enum class Key { Escape, Space, Left, Right, Up, Down, Return, Tab, Shift, Back, Count };

// A game controller's buttons by their place, whatever the pad prints on them.
enum class PadButton {
    South,
    East,
    West,
    North,
    Start,
    Select,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right,
    Count
};

// What the player used last: the hints and the focus ring follow it.
enum class InputDevice { Pointer, Keyboard, Pad };

// What a pointer (mouse or finger) did, in display pixels, origin top left.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
    int pointerId = 0;
};

// One change a device made this frame, before pad buttons became keys: what a
// recording writes.
struct DeviceInput {
    enum class Kind { KeyDown, KeyUp, PadDown, PadUp, Stick, PadAdded, PadRemoved };
    Kind kind;
    int code = 0;  // the Key or PadButton
    Vec2 stick;
};

// This frame's keys, pad and pointer, fed by the backend before the frame runs.
//
// Pad buttons become the same key presses the keyboard gives (South is Space,
// the D-pad and the left stick are the arrows, Start is Escape, East is Back,
// the right shoulder is Tab and the left one Shift+Tab), so a screen reads
// keys alone. A key held by both stays down until both let go.
class Input {
  public:
    // Clears the per-frame flags and the pointer queue; called by the backend
    // before it feeds a new frame's events.
    void BeginFrame();

    void PressKey(Key key);
    void ReleaseKey(Key key);
    // What the game reads: while captured, only the keys let through (see
    // CaptureKeys). Each read claims the key for the game (see claimedByGame).
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // The keys as they came, captured or not, without claiming them (the
    // interface's focus, which serves the overlay that holds the keys).
    // Keys left to the last screen (see ScreenChanged) stay hidden here too.
    bool PeekKey(Key key) const { return mHeld[Index(key)] != 0 && !mLeftBehind[Index(key)]; }
    bool PeekKeyDown(Key key) const { return mDown[Index(key)] && !mLeftBehind[Index(key)]; }
    bool PeekKeyUp(Key key) const { return mUp[Index(key)] && !mLeftBehindUp[Index(key)]; }
    // The game read this key in the frame before: it is the screen's own
    // (Space that fires, arrows that hop) and the focus leaves it alone.
    bool claimedByGame(Key key) const { return mReadBefore[Index(key)]; }

    // Takes the keys from the game but `passing`, for an overlay that holds
    // it. A key held now reads as let go in the next frame, once; a key
    // pressed meanwhile reads as up until it is let go after the capture.
    void CaptureKeys(std::initializer_list<Key> passing);
    void ReleaseKeys();
    bool keysCaptured() const { return mCaptured; }

    // A new screen has started: what the keys did so far was for the last
    // one. A key held now reads as up for every reader until it is let go
    // (its let-go unseen too) and pressed again; this frame's presses and
    // let-goes are taken from the new screen.
    void ScreenChanged();
    // Held since a screen change, and so still the last screen's.
    bool leftToLastScreen(Key key) const { return mLeftBehind[Index(key)]; }

    void PressPadButton(PadButton button);
    void ReleasePadButton(PadButton button);
    bool GetPadButton(PadButton button) const { return mPadHeld[PadIndex(button)]; }
    bool GetPadButtonDown(PadButton button) const { return mPadDown[PadIndex(button)]; }
    // The left stick, each axis in -1..1, y growing downwards like the display.
    void SetLeftStick(Vec2 stick);
    Vec2 leftStick() const { return mStick; }
    // A pad was plugged in or taken away (any pad: they all play as one).
    void PadAdded();
    void PadRemoved();
    bool padRemovedThisFrame() const { return mPadRemoved; }
    int padsConnected() const { return mPads; }

    // Asks the pad, if it has motors and rumble is on, to shake: strength in
    // 0..1 for `seconds`. The backend takes the request at the end of the frame.
    void Rumble(float strength, float seconds);
    struct RumbleRequest {
        float strength = 0, seconds = 0;
    };
    std::optional<RumbleRequest> TakeRumble();

    InputDevice lastDevice() const { return mLastDevice; }
    // The changes the devices made this frame, in order (keys and pad, not the pointer).
    const std::vector<DeviceInput>& deviceEvents() const { return mDeviceEvents; }

    void PointerDown(Vec2 position, int pointerId = 0);
    void PointerMove(Vec2 position, int pointerId = 0);
    void PointerUp(Vec2 position, int pointerId = 0);
    // The pointer events of this frame, in order; the interface consumes them.
    const std::vector<PointerInput>& pointerEvents() const { return mPointerEvents; }
    Vec2 pointerPosition() const { return mPointerPosition; }
    bool pointerPressed() const { return mPointerPressed; }

    // The display size in pixels, set by the backend (1920 x 1080 headless).
    Vec2 displaySize() const { return mDisplaySize; }
    void SetDisplaySize(Vec2 size) { mDisplaySize = size; }

    // Finds the display position of the interface element whose scene object
    // has this name, if it catches presses; set by the interface system so that
    // scripted input can tap elements by name.
    using ElementLocator = std::function<std::optional<Vec2>(const std::string&)>;
    void SetElementLocator(ElementLocator locator) { mLocator = std::move(locator); }
    std::optional<Vec2> LocateElement(const std::string& name) const;

    static std::optional<Key> KeyFromName(const std::string& name);
    static const char* KeyName(Key key);
    static std::optional<PadButton> PadButtonFromName(const std::string& name);
    static const char* PadButtonName(PadButton button);

  private:
    // Who holds a key down: bits, so that the keyboard and the pad never
    // release each other's press.
    enum Source : std::uint8_t { kKeyboard = 1, kPad = 2, kStick = 4 };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t PadIndex(PadButton b) { return static_cast<std::size_t>(b); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPadButtons = static_cast<std::size_t>(PadButton::Count);
    void Read(Key key) const { mReadNow[Index(key)] = true; }
    void Hold(Key key, Source source, bool down);
    void StickToArrows();
    // Whether the game does not see the key as it is.
    bool Hidden(Key key) const { return mSwallowed[Index(key)] || mUpHidden[Index(key)]; }

    std::array<std::uint8_t, kKeys> mHeld{};
    std::array<bool, kKeys> mDown{};
    std::array<bool, kKeys> mUp{};
    mutable std::array<bool, kKeys> mReadNow{};
    std::array<bool, kKeys> mReadBefore{};
    bool mCaptured = false;
    std::array<bool, kKeys> mPassing{};
    std::array<bool, kKeys> mSwallowed{};       // taken by a capture until let go
    std::array<bool, kKeys> mReleaseDue{};      // held when the capture began
    std::array<bool, kKeys> mCaptureRelease{};  // this frame's let-go of such a key
    std::array<bool, kKeys> mUpHidden{};        // this frame's real let-go of a swallowed key
    std::array<bool, kKeys> mLeftBehind{};      // held across a screen change until let go
    std::array<bool, kKeys> mLeftBehindUp{};    // this frame's let-go of such a key
    std::array<bool, kPadButtons> mPadHeld{};
    std::array<bool, kPadButtons> mPadDown{};
    Vec2 mStick;
    bool mPadRemoved = false;
    int mPads = 0;
    std::optional<RumbleRequest> mRumble;
    InputDevice mLastDevice = InputDevice::Pointer;
    std::vector<DeviceInput> mDeviceEvents;
    std::vector<PointerInput> mPointerEvents;
    Vec2 mPointerPosition;
    bool mPointerPressed = false;
    Vec2 mDisplaySize{1920, 1080};
    ElementLocator mLocator;
};

}  // namespace engine
