#pragma once

#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace app::autoplay {

// The autoplayer's hands: one pointer and the keys, fed into the frame's input
// exactly as a mouse, a finger or a keyboard would be. A gesture runs over
// frames as game time passes (press, moves, release); one gesture at a time.
// Positions are display pixels, origin top left, like the backends' events.
//
// With the keys alone or the pad alone, the same gestures go through the
// interface's focus, as a player without a mouse would: Tab (or the D-pad
// toward the element) until the element wears the ring, then Return (South)
// pressed, held, or held while the arrows (the stick) carry it along. No
// pointer event is ever given then.
class Hands {
  public:
    enum class Mode { Pointer, Keys, Pad };

    explicit Hands(engine::World& world, Mode mode = Mode::Pointer) : mWorld(world), mMode(mode) {}
    Mode mode() const { return mMode; }

    // Called once before each frame runs, after the backend's own events:
    // performs the part of the gesture and of the key presses due by `now`.
    void Feed(double now, engine::Input& input);

    // True when no gesture is under way (keys may still be held).
    bool idle() const { return !mGesture.has_value() && !mFocusGesture.has_value(); }
    double now() const { return mNow; }
    engine::World& world() { return mWorld; }

    // Where the element of that name is on the display, if it is shown and
    // catches presses.
    std::optional<engine::Vec2> Locate(const std::string& elementName) const;
    bool Sees(const std::string& elementName) const { return Locate(elementName).has_value(); }
    // Where a world object stands on the display (through the main camera).
    engine::Vec2 OnDisplay(const engine::SceneObject& object) const;
    engine::Vec2 OnDisplay(engine::Vec2 worldPoint) const;

    // A tap on the element: down this frame, up the next. False when it is not
    // there to be tapped or a gesture is under way.
    bool Tap(const std::string& elementName);
    bool TapAt(engine::Vec2 display);
    // Presses the element and keeps the finger down for `seconds` of game time
    // (for ever when negative, until Release()).
    bool Hold(const std::string& elementName, double seconds = -1);
    // Presses at `from`, moves to `to` over `seconds`, and lets go there (or
    // stays down at `to` when `letGo` is false, until Release()).
    bool Drag(engine::Vec2 from, engine::Vec2 to, double seconds, bool letGo = true);
    // Moves a finger that is down to a new place over `seconds`.
    void MoveTo(engine::Vec2 to, double seconds);
    // Lifts the finger at the place it is now.
    void Release();
    bool pressing() const;
    // A finger that is down and still on its way to where it was sent.
    bool moving() const;

    void TapKey(engine::Key key);
    // Holds a key down for `seconds` (until ReleaseKey when negative).
    void HoldKey(engine::Key key, double seconds = -1);
    void ReleaseKey(engine::Key key);

  private:
    struct Gesture {
        engine::Vec2 from, to;
        double start = 0, end = 0;  // of the move from `from` to `to`
        bool letGo = true;          // release when the move is done
        bool down = false;          // the press has been fed
        double releaseAt = -1;      // a hold's planned release
    };
    struct HeldKey {
        bool down = false;
        double releaseAt = -1;
        bool releaseNext = false;
    };
    // A gesture made through the focus: reach the element, then press.
    struct FocusGesture {
        enum class Phase { Seek, Down, Held };
        engine::Ref<engine::SceneObject> target;
        Phase phase = Phase::Seek;
        double holdSeconds = 0;  // tap: 0; hold: seconds, or for ever when negative
        double releaseAt = -1;
        bool drag = false;
        engine::Vec2 to;
        bool letGo = true;
        bool releaseNext = false;
        int tries = 0;  // focus moves made without reaching the element
        engine::SceneObject* lastFocused = nullptr;
    };
    void FeedGesture(engine::Input& input);
    void FeedKeys(engine::Input& input);
    bool Begin(Gesture gesture);
    bool BeginFocus(engine::SceneObject* element, FocusGesture gesture);
    void FeedFocusGesture(engine::Input& input);
    void Seek(engine::Input& input, FocusGesture& g);
    void Steer(engine::Input& input, FocusGesture& g);
    void Confirm(engine::Input& input, bool down);
    void PressNav(engine::Input& input, engine::Key key);
    // The key press or pad button the mode gives for a key.
    void Give(engine::Input& input, engine::Key key, bool down);
    engine::SceneObject* ElementAt(engine::Vec2 display) const;

    engine::World& mWorld;
    Mode mMode;
    std::optional<FocusGesture> mFocusGesture;
    std::optional<engine::Key> mNavHeld;  // a focus move's key, up in the next frame
    bool mArrowsHeld[4] = {};
    double mNow = 0;
    std::optional<Gesture> mGesture;
    engine::Vec2 mPointer;
    bool mReleasePending = false;  // an up for the frame after a press
    HeldKey mKeys[static_cast<int>(engine::Key::Count)];
};

}  // namespace app::autoplay
