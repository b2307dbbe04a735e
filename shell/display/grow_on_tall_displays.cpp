#include "shell/display/grow_on_tall_displays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_rect.h"
#include "shell/constants.h"

namespace game {
namespace {

// Kept free on each side of an element that the width limits.
constexpr float kSideMargin = 40;

// The anchored position is read back through the parent's rectangle, which
// rounds: a change below this (in canvas units) is that rounding, not a move.
constexpr float kSameWithin = 0.01f;

bool Same(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < kSameWithin && std::abs(a.y - b.y) < kSameWithin;
}
bool Same(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && a.z == b.z;
}

}  // namespace

float GrowOnTallDisplays::ScaleFor(engine::Vec2 parentSize, float elementWidth, float maxScale) {
    float grown =
        std::clamp(parentSize.y / Constants::SCREEN_REF_HEIGHT, 1.0f, std::max(1.0f, maxScale));
    if (elementWidth <= 0) return grown;
    return std::min(grown, (parentSize.x - 2 * kSideMargin) / elementWidth);
}

void GrowOnTallDisplays::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    engine::SceneObject* parent = sceneObject().parent();
    if (!rect || !parent) return;
    Placement now{rect->anchoredPosition(), sceneObject().localScale()};
    if (!mDesign) mDesign = now;
    // What differs from the last fit was set by someone else: a new design value.
    if (mApplied && !Same(now.position, mApplied->position)) mDesign->position = now.position;
    if (mApplied && !Same(now.scale, mApplied->scale)) mDesign->scale = now.scale;
    float scale =
        ScaleFor(engine::RectSizeOf(*parent), engine::RectSizeOf(sceneObject()).x, mMaxScale);
    Placement fitted{mDesign->position * scale,
                     {mDesign->scale.x * scale, mDesign->scale.y * scale, mDesign->scale.z}};
    if (mGrownPlace && mMaxScale > 1) {
        const float grown = ScaleFor(engine::RectSizeOf(*parent), 0, mMaxScale);
        const float share = (grown - 1) / (mMaxScale - 1);
        fitted.position += (*mGrownPlace - mDesign->position * mMaxScale) * share;
    }
    rect->SetAnchoredPosition(fitted.position);
    sceneObject().SetLocalScale(fitted.scale);
    mApplied = fitted;
}

}  // namespace game
