/*
 * Hands an image to the draw list: the tinted picture when visible, or the untinted picture as a
 * coming item.
 */
#include "engine/ui/ui_image.h"

namespace engine {

void UIImage::AppendDrawItem(const InterfacePlacement& placement, DrawList& list) const {
    if (color().a <= 0) return;
    DrawItem& item = list.Add();
    item.picture = mSprite.picture;
    item.SetQuad(placement.quad);
    item.color = color();
}

void UIImage::AppendComingItem(const InterfacePlacement& placement, DrawList& list) const {
    // A plain rectangle has no picture to announce.
    if (mSprite.picture.empty()) return;
    DrawItem& item = list.AddComing();
    item.picture = mSprite.picture;
    item.SetQuad(placement.quad);
}

}  // namespace engine
