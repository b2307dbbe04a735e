#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

// The root of a piece of interface: its elements (the UIImage and TextLabel
// objects below it) are drawn in hierarchy order as one block of the draw
// list, placed among the world sprites by the canvas's sorting order. A canvas
// below another one belongs to that block, unless it overrides sorting: then
// it is a block of its own at its own sorting order. Disabling a canvas hides
// its elements and stops them catching presses.
class Canvas : public Component {
  public:
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    // Only for a canvas below another one; a root canvas always sorts by its own order.
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool override) { mOverrideSorting = override; }

    bool isRootCanvas() const;
    // Display pixels per canvas unit (the root canvas's, for a nested one).
    float scaleFactor() const;
    // The root canvas's size in canvas units.
    Vec2 size() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
};

// Scales a root canvas with the display: the canvas is designed at the
// reference resolution and grows or shrinks with the display's width (match
// 0), its height (match 1), or a blend of the two (between, in log space).
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution() const { return mReferenceResolution; }
    // A resolution that is not positive is refused with a warning.
    void SetReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return mMatch; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(Vec2 displaySize) const;

  private:
    Vec2 mReferenceResolution{1920, 1080};
    float mMatch = 0;
};

}  // namespace engine
