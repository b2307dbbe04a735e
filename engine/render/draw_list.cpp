/*
 * Hands out draw items from two pools, one for this frame's items and one for coming ones, and
 * places world pictures in them. Clear only sets the counts to zero, so old items stay stored with
 * their last values, and Add and AddComing pass each one through Reset before reuse. Clear also
 * stores the view that the world-picture methods convert with, so it has to run before them each
 * frame.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace engine {

namespace {

const DrawItem kDefaultItem;

DrawItem& Reset(DrawItem& item);

// A picture's place on the display from its world centre and size; a
// negative size mirrors it.
void PlaceWorldPicture(DrawItem& item, const DrawView& view, std::string_view picture,
                       Vec2 worldCentre, Vec2 worldSize) {
    item.picture.assign(picture);
    float ppu = view.pixelsPerUnit();
    item.centre = view.WorldToDisplay(worldCentre);
    // With a display 1080 high and an orthographic size of 5.4, ppu is about 100, so a worldSize
    // of (-2, 1) gives 200 by 100 pixels with flipX set.
    item.size = {std::abs(worldSize.x) * ppu, std::abs(worldSize.y) * ppu};
    item.flipX = worldSize.x < 0;
    item.flipY = worldSize.y < 0;
}

}  // namespace

DrawItem& DrawList::Add() {
    // Growing may move the stored items, so a reference from an earlier Add must not be used after
    // this.
    if (mCount == mItems.size()) mItems.emplace_back();
    return Reset(mItems[mCount++]);
}

DrawItem& DrawList::AddComingWorldPicture(std::string_view picture, Vec2 worldCentre,
                                          Vec2 worldSize) {
    DrawItem& item = AddComing();
    PlaceWorldPicture(item, mView, picture, worldCentre, worldSize);
    return item;
}

DrawItem& DrawList::AddComing() {
    if (mComingCount == mComing.size()) mComing.emplace_back();
    return Reset(mComing[mComingCount++]);
}

namespace {

DrawItem& Reset(DrawItem& item) {
    // Field by field, so the strings keep their storage for the next frame.
    item.kind = kDefaultItem.kind;
    item.picture.clear();
    item.text.clear();
    item.fontPixels = kDefaultItem.fontPixels;
    item.align = kDefaultItem.align;
    item.verticalAlign = kDefaultItem.verticalAlign;
    item.weight = kDefaultItem.weight;
    item.SetQuad(kDefaultItem.quad());
    item.color = kDefaultItem.color;
    item.sortingOrder = kDefaultItem.sortingOrder;
    item.rasterScale = kDefaultItem.rasterScale;
    return item;
}

}  // namespace

DrawItem& DrawList::AddWorldPicture(std::string_view picture, Vec2 worldCentre, Vec2 worldSize,
                                    float rotation, Color color) {
    DrawItem& item = Add();
    PlaceWorldPicture(item, mView, picture, worldCentre, worldSize);
    item.rotation = rotation;
    item.color = color;
    return item;
}

void DrawList::Clear(const DrawView& view) {
    mCount = 0;
    mComingCount = 0;
    mView = view;
}

}  // namespace engine
