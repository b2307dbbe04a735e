#include "engine/render/draw_list.h"

#include <cmath>

namespace engine {

void DrawItem::SetQuad(const DisplayQuad& quad) {
    centre = quad.centre;
    size = quad.size;
    rotation = quad.rotation;
    flipX = quad.flipX;
    flipY = quad.flipY;
}

DrawItem& DrawList::Add() {
    if (mCount == mItems.size()) mItems.emplace_back();
    DrawItem& item = mItems[mCount++];
    // Field by field, so the strings keep their storage for the next frame.
    static const DrawItem kDefaults;
    item.kind = kDefaults.kind;
    item.picture.clear();
    item.text.clear();
    item.fontPixels = kDefaults.fontPixels;
    item.align = kDefaults.align;
    item.verticalAlign = kDefaults.verticalAlign;
    item.SetQuad(kDefaults.quad());
    item.color = kDefaults.color;
    item.sortingOrder = kDefaults.sortingOrder;
    return item;
}

DrawItem& DrawList::AddWorldPicture(std::string_view picture, Vec2 worldCentre, Vec2 worldSize,
                                    float rotation, Color color) {
    DrawItem& item = Add();
    item.picture.assign(picture);
    float ppu = mView.pixelsPerUnit();
    item.centre = mView.WorldToDisplay(worldCentre);
    item.size = {std::abs(worldSize.x) * ppu, std::abs(worldSize.y) * ppu};
    item.flipX = worldSize.x < 0;
    item.flipY = worldSize.y < 0;
    item.rotation = rotation;
    item.color = color;
    return item;
}

void DrawList::Clear(const DrawView& view) {
    mCount = 0;
    mView = view;
}

}  // namespace engine
