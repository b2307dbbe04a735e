/*
 * Keeps an object's local position in step with its anchors. mReference is the anchor point that
 * position was last placed against, so the anchored position is the difference between the two.
 * Setters that move the reference sync twice: first to settle a parent resize under the old
 * values, then to shift the object by the change they made.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_layout.h"

namespace engine {

void UIRect::SetAnchorMin(Vec2 anchor) {
    Sync();
    mAnchorMin = anchor;
    Sync();
}

void UIRect::SetAnchorMax(Vec2 anchor) {
    Sync();
    mAnchorMax = anchor;
    Sync();
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    mAnchorMin = min;
    mAnchorMax = max;
    Sync();
}

void UIRect::SetPivot(Vec2 pivot) {
    Sync();
    mPivot = pivot;
    Sync();
}

void UIRect::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    mSizeDelta = {0, 0};
}

Vec2 UIRect::anchoredPosition() const {
    Sync();
    return sceneObject().localPosition().xy() - mReference;
}

void UIRect::SetAnchoredPosition(Vec2 position) {
    Sync();
    SceneObject& object = sceneObject();
    Vec3 local = object.localPosition();
    object.SetLocalPosition({mReference.x + position.x, mReference.y + position.y, local.z});
}

Vec2 UIRect::size() const {
    return RectSizeOf(sceneObject());
}

Vec2 UIRect::SizeWithin(Vec2 parentSize) const {
    return {parentSize.x * (mAnchorMax.x - mAnchorMin.x) + mSizeDelta.x,
            parentSize.y * (mAnchorMax.y - mAnchorMin.y) + mSizeDelta.y};
}

// Measured from the parent's pivot. For a parent 400 wide with pivot 0.5, the left edge is -200,
// so anchors 0.25 and 0.75 give -100 and 100; an own pivot of 0 picks -100, and 0.5 picks 0.
Vec2 UIRect::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    Vec2 low{parentMin.x + mAnchorMin.x * parentSize.x, parentMin.y + mAnchorMin.y * parentSize.y};
    Vec2 high{parentMin.x + mAnchorMax.x * parentSize.x, parentMin.y + mAnchorMax.y * parentSize.y};
    return {Lerp(low.x, high.x, mPivot.x), Lerp(low.y, high.y, mPivot.y)};
}

void UIRect::Sync() const {
    const SceneObject& object = sceneObject();
    const SceneObject* parent = object.parent();
    // A root canvas's rectangle is placed by the canvas.
    if (!parent || IsRootCanvasObject(object)) return;
    SyncTo(RectSizeOf(*parent), PivotOf(*parent));
}

void UIRect::SyncTo(Vec2 parentSize, Vec2 parentPivot) const {
    Vec2 reference = AnchorReference(parentSize, parentPivot);
    if (reference == mReference) return;
    SceneObject& object = sceneObject();
    Vec3 local = object.localPosition();
    // With both anchors at the right edge and a centred parent pivot, a parent growing from 400 to
    // 600 moves the reference from 200 to 300, so the object moves by 100.
    local.x += reference.x - mReference.x;
    local.y += reference.y - mReference.y;
    object.SetLocalPosition(local);
    mReference = reference;
}

}  // namespace engine
