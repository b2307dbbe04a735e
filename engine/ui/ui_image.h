#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/ui_element.h"

namespace engine {

// A picture stretched over its rectangle, or a plain rectangle of its colour
// without one. Catches presses unless told otherwise.
class UIImage : public UIElement {
  public:
    UIImage() : UIElement(true) {}
    explicit UIImage(Sprite sprite) : UIElement(true), mSprite(std::move(sprite)) {}

    const Sprite& sprite() const { return mSprite; }
    void SetSprite(Sprite sprite) { mSprite = std::move(sprite); }

    void AppendDrawItem(const InterfacePlacement& placement, DrawList& list) const override;
    void AppendComingItem(const InterfacePlacement& placement, DrawList& list) const override;

  private:
    Sprite mSprite;
};

}  // namespace engine
