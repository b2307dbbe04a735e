/*
 * Each fit starts again from the parent's current height and the remembered design position, so
 * repeating it does not compound the growth.
 */
#include "shell/display/grow_on_tall_displays.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_rect.h"
#include "shell/constants.h"

namespace game {

float GrowOnTallDisplays::ScaleFor(float parentHeight, float maxScale) {
    // A parent 1440 high gives 1440 / 1080 = 1.33; the inner max keeps the clamp's bounds in order
    // when maxScale is below 1.
    return std::clamp(parentHeight / Constants::SCREEN_REF_HEIGHT, 1.0f, std::max(1.0f, maxScale));
}

void GrowOnTallDisplays::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    engine::SceneObject* parent = sceneObject().parent();
    if (!rect || !parent) return;
    // Captured once, before the first write below; a later read would return the already scaled
    // position.
    if (!mDesignPosition) mDesignPosition = rect->anchoredPosition();
    float scale = ScaleFor(engine::RectSizeOf(*parent).y, mMaxScale);
    sceneObject().SetLocalScale({scale, scale, 1});
    rect->SetAnchoredPosition(*mDesignPosition * scale);
}

}  // namespace game
