#include "shell/display/cover_fit.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_rect.h"

namespace game {

void CoverFit::Set(engine::Vec2 pictureSize, engine::Vec2 safeSize) {
    mPicture = pictureSize;
    mSafe = {std::min(safeSize.x, pictureSize.x), std::min(safeSize.y, pictureSize.y)};
    Fit();
}

engine::Vec2 CoverFit::FittedSize(engine::Vec2 parentSize, engine::Vec2 pictureSize,
                                  engine::Vec2 safeSize) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || safeSize.x <= 0 || safeSize.y <= 0)
        return parentSize;
    float cover = std::max(parentSize.x / pictureSize.x, parentSize.y / pictureSize.y);
    float keepSafe = std::min(parentSize.x / safeSize.x, parentSize.y / safeSize.y);
    float scale = std::min(cover, keepSafe);
    return pictureSize * scale;
}

void CoverFit::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    engine::SceneObject* parent = sceneObject().parent();
    if (!rect || !parent) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // The rectangle keeps the picture's design size and the object is
    // scaled, so what is placed under it in the picture's units lines up
    // with the picture at every window shape.
    rect->SetSizeDelta(mPicture);
    float scale = FittedSize(engine::RectSizeOf(*parent), mPicture, mSafe).x / mPicture.x;
    sceneObject().SetLocalScale({scale, scale, 1});
}

}  // namespace game
