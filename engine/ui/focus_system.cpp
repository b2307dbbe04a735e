#include "engine/ui/focus_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/ui_element.h"

namespace engine {
namespace {

const FocusHint* HintOf(const SceneObject& object) {
    const FocusHint* hint = object.GetComponent<FocusHint>();
    return hint && hint->isActiveAndEnabled() ? hint : nullptr;
}

bool CatchesPresses(const SceneObject& object) {
    for (const UIElement* element : object.GetComponents<UIElement>())
        if (element->isActiveAndEnabled() && element->raycastTarget()) return true;
    return false;
}

// A screen's background, or a surface over most of the display (a fade, a
// dim, a backdrop), takes presses anywhere: it is no control to go to.
bool IsSurface(const SceneObject& object, const DisplayQuad& quad, Vec2 display) {
    constexpr float kMostOfTheDisplay = 0.5f;
    return object.name() == "BackgroundImage" ||
           quad.size.x * quad.size.y >= kMostOfTheDisplay * display.x * display.y;
}

bool OnDisplay(Vec2 point, Vec2 display) {
    return point.x >= 0 && point.y >= 0 && point.x <= display.x && point.y <= display.y;
}

// The upright box round both (turned parts count by their upright size).
DisplayQuad Enclosing(const DisplayQuad& a, const DisplayQuad& b) {
    const float left = std::min(a.centre.x - a.size.x / 2, b.centre.x - b.size.x / 2);
    const float right = std::max(a.centre.x + a.size.x / 2, b.centre.x + b.size.x / 2);
    const float top = std::min(a.centre.y - a.size.y / 2, b.centre.y - b.size.y / 2);
    const float bottom = std::max(a.centre.y + a.size.y / 2, b.centre.y + b.size.y / 2);
    return {{(left + right) / 2, (top + bottom) / 2}, {right - left, bottom - top}};
}

// A stick nearer its rest than this does not drag.
constexpr float kStickDeadZone = 0.2f;

}  // namespace

// The elements over each other from the top: an element takes focus only if
// a tap at its centre would reach it.
void FocusSystem::Gather() {
    mCandidates.clear();
    DrawView view = DrawView::For(mWorld);
    mOrder.Collect(mWorld, view, DrawOrder::Scope::InterfaceOnly);
    std::vector<Hit>& hits = mHits;  // kept from frame to frame: no allocation once warm
    hits.clear();
    for (std::size_t i = mOrder.size(); i-- > 0;) {
        const DrawEntry& entry = mOrder[i];
        if (!entry.element->raycastTarget()) continue;
        SceneObject& object = entry.element->sceneObject();
        hits.push_back({InterfaceSystem::HookTargetOf(&object),
                        PlaceOnDisplay(object, entry.rect, view).quad});
    }
    // An overlay holding the game (the pause) keeps the focus to itself.
    const InterfaceSystem& interface = mWorld.system<InterfaceSystem>();
    for (const Hit& hit : hits) {
        if (!hit.target || Find(hit.target) || !interface.Reachable(hit.target)) continue;
        const FocusHint* hint = HintOf(*hit.target);
        if (hint && hint->skip) continue;
        DisplayQuad quad =
            CatchesPresses(*hit.target) ? PlaceOnDisplay(*hit.target, view).quad : hit.quad;
        if (!OnDisplay(quad.centre, view.displaySize) ||
            IsSurface(*hit.target, quad, view.displaySize))
            continue;
        auto over = std::find_if(hits.begin(), hits.end(),
                                 [&](const Hit& h) { return h.quad.Contains(quad.centre); });
        if (over != hits.end() && over->target != hit.target) continue;
        DisplayQuad ring = quad;
        for (const Hit& part : hits)
            if (part.target == hit.target) ring = Enclosing(ring, part.quad);
        mCandidates.push_back(
            {Ref<SceneObject>(hit.target), quad, ring, hint && hint->first, hint && hint->drag});
    }
    // Rows from the top, each read from the left.
    std::sort(mCandidates.begin(), mCandidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.quad.centre.y < b.quad.centre.y ||
               (a.quad.centre.y == b.quad.centre.y && a.quad.centre.x < b.quad.centre.x);
    });
    for (std::size_t row = 0; row < mCandidates.size();) {
        const float top = mCandidates[row].quad.centre.y;
        const float reach = mCandidates[row].quad.size.y / 2;
        std::size_t end = row + 1;
        while (end < mCandidates.size() && mCandidates[end].quad.centre.y - top <= reach)
            ++end;
        std::sort(
            mCandidates.begin() + static_cast<long>(row),
            mCandidates.begin() + static_cast<long>(end),
            [](const Candidate& a, const Candidate& b) {
                return a.quad.centre.x < b.quad.centre.x ||
                       (a.quad.centre.x == b.quad.centre.x && a.quad.centre.y < b.quad.centre.y);
            });
        row = end;
    }
}

const FocusSystem::Candidate* FocusSystem::Find(const SceneObject* target) const {
    for (const Candidate& c : mCandidates)
        if (c.target.get() == target) return &c;
    return nullptr;
}

// Focus that lost its element (gone, hidden, covered by an overlay) goes to
// the element marked first, else to the first in order. An element marked
// first that has just come (a panel opening) takes the focus to it.
void FocusSystem::KeepFocusValid() {
    std::vector<Ref<SceneObject>>& firsts = mFirstsNow;
    firsts.clear();
    Ref<SceneObject> arrived;
    for (const Candidate& c : mCandidates) {
        if (!c.first) continue;
        firsts.push_back(c.target);
        auto seen = [&](const Ref<SceneObject>& before) { return before.get() == c.target.get(); };
        if (!arrived && std::none_of(mFirstsBefore.begin(), mFirstsBefore.end(), seen))
            arrived = c.target;
    }
    std::swap(mFirstsBefore, mFirstsNow);
    if (arrived) {
        mFocused = arrived;
        return;
    }
    if (mFocused && Find(mFocused.get())) return;
    mFocused = {};
    for (const Candidate& c : mCandidates)
        if (c.first) {
            mFocused = c.target;
            return;
        }
    if (!mCandidates.empty()) mFocused = mCandidates.front().target;
}

bool FocusSystem::Free(const Input& input, Key key) const {
    // While time stands still (the pause overlay) every key serves the focus.
    return mWorld.time().timeScale == 0 ||
           (!input.claimedByGame(key) && !mGameKeys[static_cast<std::size_t>(key)].kept);
}

// Rests are counted in unscaled time: one spent paused counts.
void FocusSystem::FollowGameKeys(const Input& input) {
    const double now = mWorld.time().unscaledTime;
    for (std::size_t k = 0; k < mGameKeys.size(); ++k) {
        const Key key = static_cast<Key>(k);
        GameKey& game = mGameKeys[k];
        const bool used = input.PeekKey(key) || input.PeekKeyDown(key) || input.PeekKeyUp(key) ||
                          input.leftToLastScreen(key);
        if (input.claimedByGame(key)) {
            game.kept = true;
        } else if (game.kept && now - game.lastUse >= kRestSeconds) {
            game.kept = false;  // rested: a press now is meant for the interface
            continue;
        }
        if (used) game.lastUse = now;
    }
}

void FocusSystem::Navigate(const Input& input) {
    if (mCandidates.empty()) return;
    if (input.PeekKeyDown(Key::Tab) && Free(input, Key::Tab)) {
        auto at = std::find_if(mCandidates.begin(), mCandidates.end(),
                               [&](const Candidate& c) { return c.target == mFocused; });
        const long n = static_cast<long>(mCandidates.size());
        long index = at == mCandidates.end() ? 0 : at - mCandidates.begin();
        index = (index + (input.PeekKey(Key::Shift) ? n - 1 : 1)) % n;
        mFocused = mCandidates[static_cast<std::size_t>(index)].target;
        return;
    }
    const FocusHint* hint = mFocused ? HintOf(*mFocused) : nullptr;
    struct Arrow {
        Key key;
        Vec2 direction;
    };
    for (Arrow arrow : {Arrow{Key::Left, {-1, 0}}, Arrow{Key::Right, {1, 0}},
                        Arrow{Key::Up, {0, -1}}, Arrow{Key::Down, {0, 1}}}) {
        if (!input.PeekKeyDown(arrow.key) || !Free(input, arrow.key)) continue;
        if (hint && hint->step && arrow.direction.y == 0) {
            hint->step(arrow.direction.x > 0 ? 1 : -1);
            continue;
        }
        MoveToward(arrow.direction);
    }
}

// The nearest element within 45 degrees of that way, straying sideways
// counting double.
void FocusSystem::MoveToward(Vec2 direction) {
    const Candidate* from = Find(mFocused.get());
    if (!from) return;
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : mCandidates) {
        Vec2 d{c.quad.centre.x - from->quad.centre.x, c.quad.centre.y - from->quad.centre.y};
        float along = d.x * direction.x + d.y * direction.y;
        float aside = std::abs(d.x * direction.y - d.y * direction.x);
        if (along < 1 || aside > along) continue;
        float score = along + 2 * aside;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best) mFocused = best->target;
}

void FocusSystem::PressKeys(const Input& input) {
    const Candidate* focused = Find(mFocused.get());
    if (!focused) return;
    // A stepped control (a slider) moves by its steps alone: a press at its
    // middle would jump it there.
    if (const FocusHint* hint = HintOf(*focused->target); hint && hint->step) return;
    for (Key key : {Key::Return, Key::Space}) {
        if (!input.PeekKeyDown(key) || !Free(input, key)) continue;
        mPress = Press{mFocused, key, focused->quad.centre, focused->drag};
        mWorld.system<InterfaceSystem>().Deliver(mFocused, PointerEventKind::Down, mPress->at);
        return;
    }
}

void FocusSystem::FollowDrag(const Input& input) {
    Vec2 stick = input.leftStick();
    Vec2 direction;
    if (std::hypot(stick.x, stick.y) > kStickDeadZone) {
        direction = stick;
    } else {
        direction = {static_cast<float>(input.PeekKey(Key::Right) - input.PeekKey(Key::Left)),
                     static_cast<float>(input.PeekKey(Key::Down) - input.PeekKey(Key::Up))};
        float length = std::hypot(direction.x, direction.y);
        if (length > 0) direction = {direction.x / length, direction.y / length};
    }
    if (direction.x == 0 && direction.y == 0) return;
    const Vec2 display = input.displaySize();
    const float step = kDragSpeed * display.y / 1080 * mWorld.time().deltaTime;
    Vec2 at{std::clamp(mPress->at.x + direction.x * step, 0.0f, display.x),
            std::clamp(mPress->at.y + direction.y * step, 0.0f, display.y)};
    if (at == mPress->at) return;
    mPress->at = at;
    mWorld.system<InterfaceSystem>().Deliver(mPress->target, PointerEventKind::Drag, at);
}

void FocusSystem::EndPress(bool click) {
    Press press = *mPress;
    mPress.reset();
    auto& interface = mWorld.system<InterfaceSystem>();
    interface.Deliver(press.target, PointerEventKind::Up, press.at);
    if (click) interface.Deliver(press.target, PointerEventKind::Click, press.at);
}

void FocusSystem::TrackDevice(const Input& input) {
    // Any pointer event, a move included, is a mouse or touch player's: no ring.
    if (!input.pointerEvents().empty()) mActive = false;
    // A key the screen reads itself (the crossroad's arrow hops, the dream's
    // Space) plays the game, not the interface: it brings no ring. Escape and
    // Back do, though the game reads them: they open the overlay, whose
    // buttons the keys then work.
    for (std::size_t k = 0; k < static_cast<std::size_t>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const bool pauses = key == Key::Escape || key == Key::Back;
        if (input.PeekKeyDown(key) && (pauses || Free(input, key))) mActive = true;
    }
    // Tab or an arrow for the focus is the interface used on purpose: the
    // keys the game no longer reads serve it at once.
    for (Key key : {Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down})
        if (input.PeekKeyDown(key) && Free(input, key)) {
            for (GameKey& game : mGameKeys)
                game.kept = false;
            return;
        }
}

void FocusSystem::ProcessInput() {
    const Input& input = mWorld.input();
    // The first move of the keys shows the ring where focus starts; later ones move it.
    const bool shown = mRing.has_value();
    FollowGameKeys(input);
    TrackDevice(input);
    if (!mActive && !mPress) {
        mRing.reset();
        return;
    }
    Gather();
    if (mPress) {
        const Candidate* pressed = Find(mPress->target.get());
        if (!mPress->target) {
            mPress.reset();
        } else if (!pressed || input.leftToLastScreen(mPress->key)) {
            EndPress(false);  // covered, hidden or left to the last screen while held: no click
        } else if (!input.PeekKey(mPress->key)) {
            EndPress(!mPress->drag || pressed->quad.Contains(mPress->at));
        } else if (mPress->drag) {
            FollowDrag(input);
        }
    }
    KeepFocusValid();
    if (!mPress) PressKeys(input);
    if (!mPress && shown) Navigate(input);
    const Candidate* focused = mActive ? Find(mFocused.get()) : nullptr;
    mRing = focused ? std::optional<DisplayQuad>(focused->ring) : std::nullopt;
}

SceneObject* FocusSystem::focused() const {
    return mActive ? mFocused.get() : nullptr;
}

std::string FocusSystem::focusedName() const {
    SceneObject* object = focused();
    return object ? object->name() : std::string();
}

std::vector<SceneObject*> FocusSystem::FocusOrder() {
    Gather();
    std::vector<SceneObject*> order;
    for (const Candidate& c : mCandidates)
        order.push_back(c.target.get());
    return order;
}

std::optional<Vec2> FocusSystem::dragPoint() const {
    if (!mPress || !mPress->drag) return std::nullopt;
    return mPress->at;
}

}  // namespace engine
