#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/math/vec.h"
#include "engine/render/display_quad.h"
#include "engine/render/draw_order.h"

namespace engine {

class DrawList;
class SceneObject;
class World;

// The keyboard's and the pad's way through the interface. Every element that
// catches presses and has pointer hooks (itself or above it) takes focus,
// unless something else is over its centre (an overlay's dim covers a screen)
// or a FocusHint skips it. Order: rows from the top, each from the left.
//
// Tab and Shift+Tab go along that order, the arrows to the nearest element
// that way; Return, and Space when the screen does not use it, press the
// focused element: Down, then Up and Click when the key goes up, as a finger
// would. Arrows and Space the game reads itself (the crossroad's hops, the
// dream's burns) stay the game's while time runs. A FocusHint marks the first
// element, a dragged one (held, it follows the arrows or the stick) and a
// stepped one (a slider). The focused element wears a ring from a key or pad
// press the interface could take (not one the screen reads itself) until the
// pointer moves or presses; without the ring nothing of this runs.
//
// A key the game played by stays its own after the game stops reading it (its
// screen ended, its flight is over) for as long as the player keeps pressing
// it: it serves the interface once it has rested kRestSeconds, or once Tab or
// an arrow has served the focus. A player still tapping the last screen's
// rhythm picks nothing on the next one.
class FocusSystem : public FrameSystem {
  public:
    static constexpr int kOrder = 10;  // after the pointer's events
    static constexpr double kRestSeconds = 1.0;
    // How fast a dragged element moves at full stick, in design pixels a second.
    static constexpr float kDragSpeed = 1200;

    explicit FocusSystem(World& world) : mWorld(world) {}

    void ProcessInput() override;
    int order() const override { return kOrder; }

    // The focused element, while the keys or the pad are in use.
    SceneObject* focused() const;
    std::string focusedName() const;
    // The elements that take focus now, in Tab order (gathered afresh).
    std::vector<SceneObject*> FocusOrder();
    // Where a dragged element's press is now, in display pixels, while held.
    std::optional<Vec2> dragPoint() const;
    // Appends the ring round the focused element (the draw list calls it last).
    void AppendRing(DrawList& list) const;

  private:
    struct Candidate {
        Ref<SceneObject> target;
        DisplayQuad quad;
        DisplayQuad ring;  // round every part that takes its presses (a slider's knob too)
        bool first = false, drag = false;
    };
    struct Press {
        Ref<SceneObject> target;
        Key key = Key::Return;
        Vec2 at;
        bool drag = false;
    };
    void FollowGameKeys(const Input& input);
    void TrackDevice(const Input& input);
    void Gather();
    void KeepFocusValid();
    void Navigate(const Input& input);
    void MoveToward(Vec2 direction);
    void Step(const Input& input);
    void PressKeys(const Input& input);
    void FollowDrag(const Input& input);
    void EndPress(bool click);
    const Candidate* Find(const SceneObject* target) const;
    bool Free(const Input& input, Key key) const;

    World& mWorld;
    DrawOrder mOrder;
    std::vector<Candidate> mCandidates;
    struct Hit {
        SceneObject* target;
        DisplayQuad quad;
    };
    std::vector<Hit> mHits;
    std::vector<Ref<SceneObject>> mFirstsBefore;  // last frame's marked-first elements
    std::vector<Ref<SceneObject>> mFirstsNow;
    Ref<SceneObject> mFocused;
    std::optional<DisplayQuad> mRing;
    std::optional<Press> mPress;
    bool mActive = false;  // a key or the pad served the interface last, not the pointer
    struct GameKey {
        bool kept = false;  // played the game, and has not rested since
        double lastUse = -kRestSeconds;
    };
    std::array<GameKey, static_cast<std::size_t>(Key::Count)> mGameKeys{};
};

}  // namespace engine
