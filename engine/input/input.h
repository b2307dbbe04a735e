#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class Key { Escape, Space, Left, Right, Up, Down, Count };

// What a pointer (mouse or finger) did, in display pixels, origin top left.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
    int pointerId = 0;
};

// This frame's keys and pointer, fed by the backend before the frame runs.
class Input {
  public:
    // Clears the per-frame flags and the pointer queue; called by the backend
    // before it feeds a new frame's events.
    void BeginFrame();

    void PressKey(Key key);
    void ReleaseKey(Key key);
    // The keys as the game sees them: while captured, only the keys let
    // through (see CaptureKeys).
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // The keys as they came, captured or not (a recording of the input).
    bool KeyWentDown(Key key) const { return mDown[Index(key)]; }
    bool KeyWentUp(Key key) const { return mUp[Index(key)]; }

    // Takes the keys from the game but `passing`, for an overlay that holds
    // it. A key held now reads as let go in the next frame, once; a key
    // pressed meanwhile reads as up until it is let go after the capture.
    void CaptureKeys(std::initializer_list<Key> passing);
    void ReleaseKeys();
    bool keysCaptured() const { return mCaptured; }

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

  private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

    // Whether the game does not see the key as it is.
    bool Hidden(Key key) const { return mSwallowed[Index(key)] || mUpHidden[Index(key)]; }

    std::array<bool, kKeys> mHeld{};
    std::array<bool, kKeys> mDown{};
    std::array<bool, kKeys> mUp{};
    bool mCaptured = false;
    std::array<bool, kKeys> mPassing{};
    std::array<bool, kKeys> mSwallowed{};       // taken by a capture until let go
    std::array<bool, kKeys> mReleaseDue{};      // held when the capture began
    std::array<bool, kKeys> mCaptureRelease{};  // this frame's let-go of such a key
    std::array<bool, kKeys> mUpHidden{};        // this frame's real let-go of a swallowed key
    std::vector<PointerInput> mPointerEvents;
    Vec2 mPointerPosition;
    bool mPointerPressed = false;
    Vec2 mDisplaySize{1920, 1080};
    ElementLocator mLocator;
};

}  // namespace engine
