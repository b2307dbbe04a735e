#pragma once

#include <string>

#include "engine/ui/ui_element.h"

namespace engine {

// Text laid out in its rectangle: lines break at '\n' and at the rectangle's
// width. The font size is in canvas units, so it scales with the canvas.
// Unlike an image, a label lets presses through unless told otherwise.
class TextLabel : public UIElement {
  public:
    TextLabel() : UIElement(false) {}
    explicit TextLabel(std::string text) : UIElement(false), mText(std::move(text)) {}

    const std::string& text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    float fontSize() const { return mFontSize; }
    // A size that is not positive draws nothing.
    void SetFontSize(float size) { mFontSize = size; }
    TextAlign alignment() const { return mAlign; }
    void SetAlignment(TextAlign align) { mAlign = align; }
    TextVerticalAlign verticalAlignment() const { return mVerticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign align) { mVerticalAlign = align; }
    FontWeight weight() const { return mWeight; }
    void SetWeight(FontWeight weight) { mWeight = weight; }

    void AppendDrawItem(const InterfacePlacement& placement, DrawList& list) const override;

  private:
    std::string mText;
    float mFontSize = 36;
    TextAlign mAlign = TextAlign::Center;
    TextVerticalAlign mVerticalAlign = TextVerticalAlign::Middle;
    FontWeight mWeight = FontWeight::Regular;
};

}  // namespace engine
