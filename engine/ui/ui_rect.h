#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

// The rectangle of an interface element inside its parent's rectangle, in
// canvas units (y up). Its anchors are fractions of the parent's rectangle
// (0,0 bottom left, 1,1 top right): equal anchors pin a point, apart they
// stretch the rectangle with the parent. Its pivot is the point of its own
// rectangle (same fractions) that sits at the anchored position, measured
// from the anchors' reference point; it is also the point it turns and scales
// about.
//
// The object's local position is the pivot's place in the parent's frame, so
// moving the object (a tween, a drag to a world position) moves the anchored
// position with it; when the parent's rectangle changes size, the anchored
// position is kept and the object moves.
class UIRect : public Component {
  public:
    Vec2 anchorMin() const { return mAnchorMin; }
    Vec2 anchorMax() const { return mAnchorMax; }
    Vec2 pivot() const { return mPivot; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    // Anchors at the parent's corners, no margins: fills the parent.
    void StretchToParent();

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The size beyond what the anchors span (the whole size when they meet).
    Vec2 sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vec2 size) { mSizeDelta = size; }

    // The rectangle's size in canvas units, from the parents' rectangles and
    // the display (a root canvas's rectangle is the canvas).
    Vec2 size() const;

    // Moves the object when the anchors' reference point has moved since the
    // last time (the parent resized, the anchors or pivot changed), so that the
    // anchored position stays. The interface does this each frame, parents
    // first; the accessors above do it too.
    void Sync() const;
    // The same, given the parent's rectangle (the layout walk knows it).
    void SyncTo(Vec2 parentSize, Vec2 parentPivot) const;
    // The size this rectangle takes inside a parent rectangle of this size.
    Vec2 SizeWithin(Vec2 parentSize) const;

  private:
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;

    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mPivot{0.5f, 0.5f};
    Vec2 mSizeDelta{100, 100};
    // The reference point the local position was last placed against.
    mutable Vec2 mReference;
};

}  // namespace engine
