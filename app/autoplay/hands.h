#pragma once

#include <optional>
#include <string>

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
class Hands {
  public:
    explicit Hands(engine::World& world) : mWorld(world) {}

    // Called once before each frame runs, after the backend's own events:
    // performs the part of the gesture and of the key presses due by `now`.
    void Feed(double now, engine::Input& input);

    // True when no gesture is under way (keys may still be held).
    bool idle() const { return !mGesture.has_value(); }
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
    bool pressing() const { return mGesture && mGesture->down; }
    // A finger that is down and still on its way to where it was sent.
    bool moving() const { return pressing() && mNow < mGesture->end; }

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
    void FeedGesture(engine::Input& input);
    void FeedKeys(engine::Input& input);
    bool Begin(Gesture gesture);

    engine::World& mWorld;
    double mNow = 0;
    std::optional<Gesture> mGesture;
    engine::Vec2 mPointer;
    bool mReleasePending = false;  // an up for the frame after a press
    HeldKey mKeys[static_cast<int>(engine::Key::Count)];
};

}  // namespace app::autoplay
