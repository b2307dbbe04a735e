/*
 * Turns queued pointer events into hook calls on interface objects, keeping a record in mPresses
 * for a held pointer. A frame lays out the canvases, then takes the events in order: a press picks
 * its target by a hit test, and later moves and the release follow that record, not what lies
 * underneath. Hooks can call back into this class, for example to capture presses, so records are
 * updated before Deliver runs and no pointer into mPresses is used afterwards.
 */
#include "engine/ui/interface_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/ui_element.h"

namespace engine {
namespace {

bool HasLiveHooks(const SceneObject& object) {
    for (const PointerHooks* hooks : object.GetComponents<PointerHooks>())
        if (hooks->isActiveAndEnabled()) return true;
    return false;
}

bool CatchesPresses(const SceneObject& object) {
    for (const UIElement* element : object.GetComponents<UIElement>())
        if (element->isActiveAndEnabled() && element->raycastTarget()) return true;
    return false;
}

}  // namespace

InterfaceSystem::InterfaceSystem(World& world) : mWorld(world) {
    // The locator captures this, so the destructor has to clear it; otherwise the input would keep
    // a callback into a destroyed system.
    mWorld.input().SetElementLocator(
        [this](const std::string& name) { return LocateElement(name); });
}

InterfaceSystem::~InterfaceSystem() {
    mWorld.input().SetElementLocator({});
}

SceneObject* InterfaceSystem::HookTargetOf(SceneObject* hit) {
    for (SceneObject* at = hit; at; at = at->parent())
        if (HasLiveHooks(*at)) return at;
    return nullptr;
}

void InterfaceSystem::AddCanvas(Canvas* canvas) {
    // The list holds plain pointers and owns nothing, so a canvas has to be removed before it is
    // destroyed.
    if (std::find(mCanvases.begin(), mCanvases.end(), canvas) == mCanvases.end())
        mCanvases.push_back(canvas);
}

void InterfaceSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(mCanvases, canvas);
}

void InterfaceSystem::LayOutCanvases() {
    DrawView view = DrawView::For(mWorld);
    for (Canvas* canvas : mCanvases)
        if (canvas->isRootCanvas()) LayOutCanvasTree(*canvas, view);
}

void InterfaceSystem::ProcessInput() {
    LayOutCanvases();
    // A copy: hooks run in between and may feed the input.
    const std::vector<PointerInput> events = mWorld.input().pointerEvents();
    for (const PointerInput& event : events) {
        switch (event.kind) {
            case PointerInput::Kind::Down:
                PointerDown(event);
                break;
            case PointerInput::Kind::Move:
                PointerMove(event);
                break;
            case PointerInput::Kind::Up:
                PointerUp(event);
                break;
        }
    }
}

void InterfaceSystem::PointerDown(const PointerInput& event) {
    // A press whose release never came ends here, without a click.
    if (Press* open = FindPress(event.pointerId)) {
        Ref<SceneObject> target = open->target;
        ForgetPress(event.pointerId);
        Deliver(target, PointerEventKind::Up, event.position, event.pointerId);
    }
    Ref<SceneObject> target(TopmostTarget(event.position));
    // Recorded even when the target is null; that pointer's moves and release then reach nothing.
    // It goes in before Down is delivered, so a Down hook that captures another part of the
    // interface finds this press and ends it with Up.
    mPresses.push_back({event.pointerId, target, event.position});
    Deliver(target, PointerEventKind::Down, event.position, event.pointerId);
}

void InterfaceSystem::PointerMove(const PointerInput& event) {
    Press* press = FindPress(event.pointerId);
    if (!press || press->last == event.position) return;
    // Stored before the hooks run, because Capture sends its Up at this position.
    press->last = event.position;
    Ref<SceneObject> target = press->target;
    Deliver(target, PointerEventKind::Drag, event.position, event.pointerId);
}

void InterfaceSystem::PointerUp(const PointerInput& event) {
    Press* found = FindPress(event.pointerId);
    if (!found) return;
    Press press = *found;
    ForgetPress(event.pointerId);
    // Whether it is a click depends on where the finger left, not on what the
    // hooks below do to the interface.
    bool click = press.target && TopmostTarget(event.position) == press.target.get();
    // The release's own move comes first, so a drag ends where the finger left.
    if (press.last != event.position)
        Deliver(press.target, PointerEventKind::Drag, event.position, event.pointerId);
    Deliver(press.target, PointerEventKind::Up, event.position, event.pointerId);
    // A press last seen at (10, 10) and released at (14, 10) on its target gives Drag, Up and
    // Click, all at (14, 10). If the Up hooks destroy the target, its Ref is empty and Deliver
    // drops the Click.
    if (click) Deliver(press.target, PointerEventKind::Click, event.position, event.pointerId);
}

void InterfaceSystem::Deliver(const Ref<SceneObject>& target, PointerEventKind kind, Vec2 position,
                              int pointerId) {
    if (!target) return;
    PointerEventData data = EventDataAt(position, target.get(), pointerId);
    std::vector<Ref<PointerHooks>> sets;
    // Gathered as Refs first, because one set's callbacks may destroy or disable another; each is
    // checked again just before its turn.
    for (PointerHooks* hooks : target->GetComponents<PointerHooks>())
        sets.emplace_back(hooks);
    for (const Ref<PointerHooks>& hooks : sets)
        if (hooks && hooks->isActiveAndEnabled()) hooks->Deliver(kind, data);
}

SceneObject* InterfaceSystem::TopmostTarget(Vec2 displayPosition) {
    std::vector<SceneObject*> hits = HitsAt(displayPosition);
    // Only the topmost hit counts: if it lies outside the capture, the press reaches nothing, even
    // with a reachable element beneath it.
    if (hits.empty() || !Reachable(hits.front())) return nullptr;
    SceneObject* target = HookTargetOf(hits.front());
    // The hooks may sit higher than the hit element. With the capture on a panel and the nearest
    // live hooks on the panel's parent, the hit passes the first check but the parent fails this
    // one.
    return Reachable(target) ? target : nullptr;
}

bool InterfaceSystem::Reachable(const SceneObject* target) const {
    // A null target counts as reachable, so Capture leaves presses on nothing in place.
    if (!mCaptured || !target) return true;
    const SceneObject* root = mCaptureRoot.get();
    return root && (target == root || target->IsDescendantOf(root));
}

void InterfaceSystem::Capture(SceneObject& root) {
    mCaptured = true;
    mCaptureRoot = &root;
    // Copies are collected before any hook runs, since ForgetPress and the hooks change mPresses
    // and would break a loop over it.
    std::vector<Press> letGo;
    for (const Press& press : mPresses)
        if (!Reachable(press.target.get())) letGo.push_back(press);
    for (const Press& press : letGo) {
        // Forgotten first: what the hooks do cannot see it held.
        ForgetPress(press.pointerId);
        Deliver(press.target, PointerEventKind::Up, press.last, press.pointerId);
    }
}

void InterfaceSystem::ReleaseCapture() {
    mCaptured = false;
    mCaptureRoot.reset();
}

void InterfaceSystem::ForgetPress(int pointerId) {
    std::erase_if(mPresses, [&](const Press& press) { return press.pointerId == pointerId; });
}

InterfaceSystem::Press* InterfaceSystem::FindPress(int pointerId) {
    for (Press& press : mPresses)
        if (press.pointerId == pointerId) return &press;
    return nullptr;
}

std::vector<SceneObject*> InterfaceSystem::HitsAt(Vec2 displayPosition, const SceneObject* within) {
    DrawView view = DrawView::For(mWorld);
    mOrder.Collect(mWorld, view, DrawOrder::Scope::InterfaceOnly);
    std::vector<SceneObject*> hits;
    // Walks from the last entry to the first, which puts the topmost hit in front. Three entries
    // give 2, 1, 0; an empty order never enters the body, as the test comes before the decrement.
    for (std::size_t i = mOrder.size(); i-- > 0;) {
        const DrawEntry& entry = mOrder[i];
        SceneObject& object = entry.element->sceneObject();
        if (!entry.element->raycastTarget()) continue;
        if (within && &object != within && !object.IsDescendantOf(within)) continue;
        if (!hits.empty() && hits.back() == &object) continue;  // two elements, one object
        InterfacePlacement placed = PlaceOnDisplay(object, entry.rect, view);
        if (placed.quad.Contains(displayPosition)) hits.push_back(&object);
    }
    return hits;
}

std::optional<Vec2> InterfaceSystem::LocateElement(const std::string& name) {
    SceneObject* object = mWorld.Find(name);
    if (!object || !CatchesPresses(*object) || !IsInLiveCanvas(*object)) return std::nullopt;
    // The locator can be called outside ProcessInput, so the layout is refreshed before the centre
    // is read.
    LayOutCanvases();
    return PlaceOnDisplay(*object, DrawView::For(mWorld)).quad.centre;
}

PointerEventData InterfaceSystem::EventDataAt(Vec2 displayPosition, SceneObject* pressed,
                                              int pointerId) const {
    PointerEventData data;
    data.pressedObject = pressed;
    data.position = displayPosition;
    data.pointerId = pointerId;
    Vec2 world = DrawView::For(mWorld).DisplayToWorld(displayPosition);
    const Canvas* canvas = pressed ? RootCanvasOf(*pressed) : nullptr;
    // Without a pressed object or a root canvas the depth falls back to 0.
    float depth = canvas ? canvas->sceneObject().position().z : 0;
    data.worldPosition = {world.x, world.y, depth};
    return data;
}

SceneObject* InterfaceSystem::pressedObject(int pointerId) const {
    for (const Press& press : mPresses)
        if (press.pointerId == pointerId) return press.target.get();
    return nullptr;
}

}  // namespace engine
