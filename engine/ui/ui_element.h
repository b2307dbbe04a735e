#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_layout.h"

namespace engine {

// Something a canvas draws in its object's rectangle (UIImage, TextLabel),
// with a tint and a flag saying whether it catches presses. Outside a canvas
// it is not drawn (one warning).
class UIElement : public Component {
  public:
    Color color() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool catches) { mRaycastTarget = catches; }

    // Appends this element's item (nothing when fully transparent).
    virtual void AppendDrawItem(const InterfacePlacement& placement, DrawList& list) const = 0;
    // Appends, as a coming item, what it would draw once switched on.
    virtual void AppendComingItem(const InterfacePlacement& /*placement*/,
                                  DrawList& /*list*/) const {}

    // Warns once that the element has no canvas to be drawn in.
    void WarnOutsideCanvas() const;

  protected:
    explicit UIElement(bool raycastTarget) : mRaycastTarget(raycastTarget) {}

  private:
    Color mColor = Color::White();
    bool mRaycastTarget;
    mutable bool mWarnedOutsideCanvas = false;
};

}  // namespace engine
