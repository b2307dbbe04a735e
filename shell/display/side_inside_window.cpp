#include "shell/display/side_inside_window.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_rect.h"

namespace game {

void SideInsideWindow::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    engine::SceneObject* picture =
        sceneObject().parent() ? sceneObject().parent()->parent() : nullptr;
    if (!rect || !picture) return;
    // Canvas units per picture unit, and the root canvas above.
    float scale = 1;
    const engine::SceneObject* root = picture;
    for (; root && !engine::IsRootCanvasObject(*root); root = root->parent())
        scale *= root->localScale().x;
    if (!root || scale <= 0) return;
    const engine::Vec2 window = engine::RectSizeOf(*root);
    const engine::Vec2 half = engine::RectSizeOf(*picture) * (0.5f * scale);
    float inwards = 0;
    // Pictures are centred on the window, so half sizes compare directly.
    if (half.y < window.y / 2) {
        const float beyond = half.x + mThickness * scale - window.x / 2;
        if (beyond > 0) inwards = beyond / scale;
    }
    rect->SetAnchoredPosition({mLeft ? inwards : -inwards, 0});
}

}  // namespace game
