/*
 * Turns a label into one text item for the draw list, with its font size scaled to display pixels.
 */
#include "engine/ui/text_label.h"

namespace engine {

void TextLabel::AppendDrawItem(const InterfacePlacement& placement, DrawList& list) const {
    // Written as a negation so that a NaN size is skipped too.
    if (mText.empty() || color().a <= 0 || !(mFontSize > 0)) return;
    DrawItem& item = list.Add();
    item.kind = DrawItem::Kind::Text;
    item.text = mText;
    item.fontPixels = mFontSize * placement.pixelsPerUnit;
    item.align = mAlign;
    item.verticalAlign = mVerticalAlign;
    item.weight = mWeight;
    item.SetQuad(placement.quad);
    item.color = color();
}

}  // namespace engine
