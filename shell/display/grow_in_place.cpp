#include "shell/display/grow_in_place.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_view.h"
#include "engine/ui/ui_rect.h"
#include "shell/constants.h"

namespace game {
namespace {

// Below this a difference is rounding in the layout, not a move by someone else.
constexpr float kSameWithin = 0.01f;

bool Same(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < kSameWithin && std::abs(a.y - b.y) < kSameWithin;
}
bool Same(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && a.z == b.z;
}

}  // namespace

float GrowInPlace::GrowthFor(engine::Vec2 displaySize, float maxScale) {
    if (displaySize.x <= 0 || displaySize.y <= 0) return 1;
    // A canvas fitted to the width is this many design heights tall.
    const float tall =
        displaySize.y / displaySize.x * Constants::SCREEN_REF_WIDTH / Constants::SCREEN_REF_HEIGHT;
    return std::clamp(tall, 1.0f, std::max(1.0f, maxScale));
}

void GrowInPlace::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    const engine::Vec3 local = sceneObject().localPosition();
    Placement now{rect ? rect->anchoredPosition() : local.xy(), sceneObject().localScale()};
    if (!mDesign) mDesign = now;
    if (mApplied && !Same(now.position, mApplied->position)) mDesign->position = now.position;
    if (mApplied && !Same(now.scale, mApplied->scale)) mDesign->scale = now.scale;

    const float growth = GrowthFor(engine::DrawView::DisplaySizeOf(world()), mMaxScale);
    const engine::Vec2 about = mAbout.value_or(mDesign->position);
    Placement fitted{about + (mDesign->position - about) * growth,
                     {mDesign->scale.x * growth, mDesign->scale.y * growth, mDesign->scale.z}};
    // Unchanged, it is left alone, so what stands still stays still for the drawing.
    if (Same(now.position, fitted.position) && Same(now.scale, fitted.scale)) {
        mApplied = fitted;
        return;
    }
    if (rect)
        rect->SetAnchoredPosition(fitted.position);
    else
        sceneObject().SetLocalPosition({fitted.position.x, fitted.position.y, local.z});
    sceneObject().SetLocalScale(fitted.scale);
    mApplied = fitted;
}

}  // namespace game
