// The hands without a pointer: every gesture through the interface's focus.
#include <algorithm>
#include <cmath>

#include "app/autoplay/hands.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/interface_system.h"

namespace app::autoplay {
namespace {

using engine::Key;
using engine::PadButton;

// More focus moves than any screen has elements: the element cannot be reached.
constexpr int kMaxTries = 40;
// How near, in design pixels, a dragged element has to come to where it is
// sent: more than half of what the arrows move it in a frame, or they would
// rock it past its place for ever.
constexpr float kNear = 0.6f * engine::FocusSystem::kDragSpeed / 60;

std::optional<PadButton> PadFor(Key key) {
    switch (key) {
        case Key::Space:
        case Key::Return:
            return PadButton::South;
        case Key::Escape:
            return PadButton::Start;
        case Key::Back:
            return PadButton::East;
        case Key::Tab:
            return PadButton::RightShoulder;
        case Key::Up:
            return PadButton::Up;
        case Key::Down:
            return PadButton::Down;
        case Key::Left:
            return PadButton::Left;
        case Key::Right:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool Hands::pressing() const {
    if (mFocusGesture) return mFocusGesture->phase != FocusGesture::Phase::Seek;
    return mGesture && mGesture->down;
}

bool Hands::moving() const {
    if (!mFocusGesture) return pressing() && mNow < mGesture->end;
    if (!mFocusGesture->drag || mFocusGesture->phase == FocusGesture::Phase::Seek) return false;
    auto* focus = mWorld.findSystem<engine::FocusSystem>();
    std::optional<engine::Vec2> at = focus ? focus->dragPoint() : std::nullopt;
    if (!at) return false;
    const float near = kNear * mWorld.input().displaySize().y / 1080;
    return std::abs(mFocusGesture->to.x - at->x) > near ||
           std::abs(mFocusGesture->to.y - at->y) > near;
}

void Hands::Give(engine::Input& input, Key key, bool down) {
    std::optional<PadButton> button = mMode == Mode::Pad ? PadFor(key) : std::nullopt;
    if (button) {
        if (down)
            input.PressPadButton(*button);
        else
            input.ReleasePadButton(*button);
        return;
    }
    if (down)
        input.PressKey(key);
    else
        input.ReleaseKey(key);
}

engine::SceneObject* Hands::ElementAt(engine::Vec2 display) const {
    auto* ui = mWorld.findSystem<engine::InterfaceSystem>();
    if (!ui) return nullptr;
    std::vector<engine::SceneObject*> hits = ui->HitsAt(display);
    return hits.empty() ? nullptr : engine::InterfaceSystem::HookTargetOf(hits.front());
}

bool Hands::BeginFocus(engine::SceneObject* element, FocusGesture gesture) {
    if (!element || !idle()) return false;
    gesture.target = engine::Ref<engine::SceneObject>(element);
    mFocusGesture = gesture;
    return true;
}

void Hands::Confirm(engine::Input& input, bool down) {
    Give(input, Key::Return, down);
}

void Hands::PressNav(engine::Input& input, Key key) {
    Give(input, key, true);
    mNavHeld = key;
}

void Hands::FeedFocusGesture(engine::Input& input) {
    // A focus move's key goes up in the next frame, before anything else.
    if (mNavHeld) {
        Give(input, *mNavHeld, false);
        mNavHeld.reset();
        return;
    }
    if (!mFocusGesture) return;
    FocusGesture& g = *mFocusGesture;
    auto finish = [&] {
        if (g.phase != FocusGesture::Phase::Seek) Confirm(input, false);
        for (int i = 0; i < 4; ++i)
            if (mArrowsHeld[i])
                Give(input, static_cast<Key>(static_cast<int>(Key::Left) + i), false);
        std::fill(std::begin(mArrowsHeld), std::end(mArrowsHeld), false);
        if (mMode == Mode::Pad && input.leftStick() != engine::Vec2{}) input.SetLeftStick({});
        mFocusGesture.reset();
    };
    if (!g.target) return finish();
    switch (g.phase) {
        case FocusGesture::Phase::Seek:
            Seek(input, g);
            return;
        case FocusGesture::Phase::Down:
            if (g.holdSeconds == 0) return finish();
            g.phase = FocusGesture::Phase::Held;
            g.releaseAt = g.holdSeconds < 0 ? -1 : mNow + g.holdSeconds;
            [[fallthrough]];
        case FocusGesture::Phase::Held:
            if (g.releaseNext || (g.releaseAt >= 0 && mNow >= g.releaseAt)) return finish();
            if (!g.drag) return;
            Steer(input, g);
            if (mFocusGesture && mFocusGesture->releaseNext) return finish();
            return;
    }
}

// Moves the focus one element nearer the target: Tab with the keys; with the
// pad the D-pad toward it, or the shoulder (Tab) when that led nowhere or the
// arrows are the screen's.
void Hands::Seek(engine::Input& input, FocusGesture& g) {
    auto* focus = mWorld.findSystem<engine::FocusSystem>();
    engine::SceneObject* focused = focus ? focus->focused() : nullptr;
    if (focused && focused == g.target.get()) {
        Confirm(input, true);
        g.phase = FocusGesture::Phase::Down;
        return;
    }
    if (++g.tries > kMaxTries) {
        mFocusGesture.reset();  // out of reach: the player looks again later
        return;
    }
    Key move = Key::Tab;
    std::optional<engine::Vec2> from = focused ? Locate(focused->name()) : std::nullopt;
    std::optional<engine::Vec2> to = Locate(g.target->name());
    const bool stuck = focused && focused == g.lastFocused;
    if (mMode == Mode::Pad && from && to && !stuck) {
        engine::Vec2 d{to->x - from->x, to->y - from->y};
        move = std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? Key::Right : Key::Left)
                                             : (d.y > 0 ? Key::Down : Key::Up);
        if (input.claimedByGame(move)) move = Key::Tab;
    }
    g.lastFocused = focused;
    PressNav(input, move);
}

// Carries a held element toward where it is sent: arrows held with the keys,
// the stick leaned with the pad (less as it comes near, so it does not
// overshoot). Once there it lets go, if it was asked to.
void Hands::Steer(engine::Input& input, FocusGesture& g) {
    auto* focus = mWorld.findSystem<engine::FocusSystem>();
    std::optional<engine::Vec2> at = focus ? focus->dragPoint() : std::nullopt;
    if (!at) {
        g.releaseNext = true;  // the press ended under the hands
        return;
    }
    const float scale = input.displaySize().y / 1080;
    const float near = kNear * scale;
    engine::Vec2 d{g.to.x - at->x, g.to.y - at->y};
    const bool arrived = std::abs(d.x) <= near && std::abs(d.y) <= near;
    if (arrived && g.letGo) {
        g.releaseNext = true;
        return;
    }
    if (mMode == Mode::Pad) {
        engine::Vec2 lean;
        const float length = std::hypot(d.x, d.y);
        if (!arrived && length > 0) {
            const float perFrame = engine::FocusSystem::kDragSpeed * scale / 60;
            const float strength = std::clamp(length / perFrame, 0.25f, 1.0f);
            lean = {d.x / length * strength, d.y / length * strength};
        }
        input.SetLeftStick(lean);
        return;
    }
    const bool want[4] = {d.x<-near, d.x> near, d.y<-near, d.y> near};
    for (int i = 0; i < 4; ++i) {
        if (want[i] == mArrowsHeld[i]) continue;
        Give(input, static_cast<Key>(static_cast<int>(Key::Left) + i), want[i]);
        mArrowsHeld[i] = want[i];
    }
}

}  // namespace app::autoplay
