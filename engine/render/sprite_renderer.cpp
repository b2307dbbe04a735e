#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

DisplayQuad SpriteRenderer::DisplayQuadIn(const DrawView& view) const {
    const SceneObject& object = sceneObject();
    Vec2 size = mSprite.worldSize();
    // The picture's centre relative to the pivot, in the object's own units.
    Vec2 centre{(0.5f - mSprite.pivot.x) * size.x, (0.5f - mSprite.pivot.y) * size.y};
    if (mFlipX) centre.x = -centre.x;
    if (mFlipY) centre.y = -centre.y;

    Vec3 scale = object.lossyScale();
    float ppu = view.pixelsPerUnit();
    DisplayQuad quad;
    quad.centre = view.WorldToDisplay(object.TransformPoint(centre));
    quad.size = {std::abs(size.x * scale.x) * ppu, std::abs(size.y * scale.y) * ppu};
    quad.rotation = object.eulerAngles().z;
    quad.flipX = mFlipX != (scale.x < 0);
    quad.flipY = mFlipY != (scale.y < 0);
    return quad;
}

void SpriteRenderer::AppendDrawItems(const DrawView& view, DrawList& list) const {
    if (mSprite.picture.empty() || mColor.a <= 0) return;
    DrawItem& item = list.Add();
    item.picture = mSprite.picture;
    item.SetQuad(DisplayQuadIn(view));
    item.color = mColor;
}

}  // namespace engine
