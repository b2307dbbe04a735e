/*
 * Turns requested gestures and key presses into input events spread over frames. Tap, Hold and
 * Drag only record a gesture, and later calls to Feed give its events as they fall due; outside
 * pointer mode they hand the gesture to BeginFocus instead. Keys differ: TapKey and HoldKey press
 * at once, and only the release waits for Feed. Times are reckoned from mNow, the time of the
 * latest Feed.
 */
#include "app/autoplay/hands.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_view.h"

namespace app::autoplay {

void Hands::Feed(double now, engine::Input& input) {
    mNow = now;
    if (mMode == Mode::Pointer)
        FeedGesture(input);
    else
        FeedFocusGesture(input);
    // Keys are fed in every mode, so a key can be held while a gesture runs.
    FeedKeys(input);
}

void Hands::FeedGesture(engine::Input& input) {
    if (mReleasePending) {
        // A press and its release never share a frame, or the press is lost.
        input.PointerUp(mPointer);
        mReleasePending = false;
        mGesture.reset();
        return;
    }
    if (!mGesture) return;
    Gesture& g = *mGesture;
    if (!g.down) {
        mPointer = g.from;
        input.PointerDown(mPointer);
        g.down = true;
        // A tap has no move and no planned release, so its up is booked here for the next frame.
        if (g.letGo && g.end <= g.start && g.releaseAt < 0) mReleasePending = true;
        return;
    }
    if (g.end > g.start) {
        // Progress follows game time, not frames: a drag of 0.5 s asked for at 10.0 is halfway at
        // 10.25, however many frames ran.
        float t = static_cast<float>(std::clamp((mNow - g.start) / (g.end - g.start), 0.0, 1.0));
        engine::Vec2 at{g.from.x + (g.to.x - g.from.x) * t, g.from.y + (g.to.y - g.from.y) * t};
        if (at.x != mPointer.x || at.y != mPointer.y) {
            mPointer = at;
            input.PointerMove(mPointer);
        }
        if (t < 1) return;
        // Closes the move, so a finger that stays down rests at its end until MoveTo, Release or a
        // planned release.
        g.from = g.to;
        g.start = g.end;
        if (g.letGo && g.releaseAt < 0) {
            mReleasePending = true;
            return;
        }
    }
    if (g.releaseAt >= 0 && mNow >= g.releaseAt) {
        input.PointerUp(mPointer);
        mGesture.reset();
    }
}

void Hands::FeedKeys(engine::Input& input) {
    for (int i = 0; i < static_cast<int>(engine::Key::Count); ++i) {
        HeldKey& key = mKeys[i];
        auto which = static_cast<engine::Key>(i);
        if (key.releaseNext || (key.down && key.releaseAt >= 0 && mNow >= key.releaseAt)) {
            if (key.down) Give(input, which, false);
            // Clearing the whole entry lets the same key be pressed again.
            key = {};
        }
    }
}

std::optional<engine::Vec2> Hands::Locate(const std::string& elementName) const {
    return mWorld.input().LocateElement(elementName);
}

engine::Vec2 Hands::OnDisplay(engine::Vec2 worldPoint) const {
    return engine::DrawView::For(mWorld).WorldToDisplay(worldPoint);
}

engine::Vec2 Hands::OnDisplay(const engine::SceneObject& object) const {
    engine::Vec3 p = object.position();
    return OnDisplay(engine::Vec2{p.x, p.y});
}

bool Hands::Begin(Gesture gesture) {
    if (mGesture) return false;
    mGesture = gesture;
    return true;
}

bool Hands::Tap(const std::string& elementName) {
    std::optional<engine::Vec2> at = Locate(elementName);
    return at && TapAt(*at);
}

bool Hands::TapAt(engine::Vec2 display) {
    if (mMode != Mode::Pointer) return BeginFocus(ElementAt(display), {});
    return Begin({display, display, mNow, mNow, true, false, -1});
}

bool Hands::Hold(const std::string& elementName, double seconds) {
    std::optional<engine::Vec2> at = Locate(elementName);
    if (!at) return false;
    if (mMode != Mode::Pointer) {
        FocusGesture hold;
        hold.holdSeconds = seconds;
        return BeginFocus(ElementAt(*at), hold);
    }
    // The time runs from this call, not from the press: a hold of 2 s asked for at 10 ends at the
    // first Feed at or after 12.
    return Begin({*at, *at, mNow, mNow, false, false, seconds < 0 ? -1 : mNow + seconds});
}

bool Hands::Drag(engine::Vec2 from, engine::Vec2 to, double seconds, bool letGo) {
    if (mMode != Mode::Pointer) {
        FocusGesture drag;
        // Not 0, which would count as a tap and end the gesture before it is steered.
        drag.holdSeconds = -1;
        drag.drag = true;
        drag.to = to;
        drag.letGo = letGo;
        return BeginFocus(ElementAt(from), drag);
    }
    return Begin({from, to, mNow, mNow + std::max(seconds, 1e-3), letGo, false, -1});
}

void Hands::MoveTo(engine::Vec2 to, double seconds) {
    if (mFocusGesture && mFocusGesture->drag) {
        mFocusGesture->to = to;  // at the pointer's own speed
        return;
    }
    if (!mGesture || !mGesture->down) return;
    mGesture->from = mPointer;
    mGesture->to = to;
    mGesture->start = mNow;
    // The small minimum keeps end after start, or FeedGesture would skip the move.
    mGesture->end = mNow + std::max(seconds, 1e-3);
    mGesture->letGo = false;
}

void Hands::Release() {
    // While the focus is still seeking, nothing is pressed, so the call is ignored and the gesture
    // goes on.
    if (mFocusGesture && mFocusGesture->phase != FocusGesture::Phase::Seek)
        mFocusGesture->releaseNext = true;
    if (mGesture && mGesture->down) mReleasePending = true;
}

void Hands::TapKey(engine::Key key) {
    HeldKey& held = mKeys[static_cast<int>(key)];
    if (held.down) return;
    Give(mWorld.input(), key, true);
    held.down = true;
    held.releaseNext = false;
    held.releaseAt = mNow;  // up in the next frame
}

void Hands::HoldKey(engine::Key key, double seconds) {
    HeldKey& held = mKeys[static_cast<int>(key)];
    if (held.down) return;
    Give(mWorld.input(), key, true);
    held.down = true;
    held.releaseAt = seconds < 0 ? -1 : mNow + seconds;
}

void Hands::ReleaseKey(engine::Key key) {
    HeldKey& held = mKeys[static_cast<int>(key)];
    if (held.down) held.releaseNext = true;
}

}  // namespace app::autoplay
