/*
 * Works out where a sprite lies on the display and appends it as a drawn or a coming item, both
 * placed by DisplayQuadIn.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/render/world_pose.h"

namespace engine {

DisplayQuad SpriteRenderer::DisplayQuadIn(const DrawView& view, const Sprite& sprite) const {
    Vec2 size = sprite.worldSize();
    // The picture's centre relative to the pivot, in the object's own units.
    Vec2 centre{(0.5f - sprite.pivot.x) * size.x, (0.5f - sprite.pivot.y) * size.y};
    // Mirroring is about the pivot, so the centre changes sides: with pivot.x 0 and a width of 2,
    // it moves from 1 to -1.
    if (mFlipX) centre.x = -centre.x;
    if (mFlipY) centre.y = -centre.y;

    WorldPose pose = PoseInWorld(sceneObject(), centre);
    float ppu = view.pixelsPerUnit();
    DisplayQuad quad;
    quad.centre = view.WorldToDisplay(pose.point);
    quad.size = {std::abs(size.x * pose.scale.x) * ppu, std::abs(size.y * pose.scale.y) * ppu};
    quad.rotation = pose.rotation;
    // A negative scale mirrors as well, so a flip together with a scale.x of -1 cancels out to
    // false.
    quad.flipX = mFlipX != (pose.scale.x < 0);
    quad.flipY = mFlipY != (pose.scale.y < 0);
    return quad;
}

void SpriteRenderer::AppendDrawItems(const DrawView& view, DrawList& list) const {
    if (mSprite.picture.empty() || mColor.a <= 0) return;
    DrawItem& item = list.Add();
    item.picture = mSprite.picture;
    item.SetQuad(DisplayQuadIn(view));
    item.color = mColor;
}

void SpriteRenderer::AppendComingItems(const DrawView& view, DrawList& list) const {
    // Alpha is not tested as in AppendDrawItems, because a sprite faded to nothing may be offered
    // here too.
    if (mSprite.picture.empty()) return;
    DrawItem& item = list.AddComing();
    item.picture = mSprite.picture;
    item.SetQuad(DisplayQuadIn(view));
}

}  // namespace engine
