/*
 * Scales an interface element from its design placement and its parent's current size, then
 * records the result so the next pass can tell its own writes from outside ones. Objects without a
 * UIRect or a parent are left alone.
 */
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

}  // namespace

float GrowOnTallDisplays::ScaleFor(engine::Vec2 parentSize, float elementWidth, float maxScale) {
    float grown =
        std::clamp(parentSize.y / Constants::SCREEN_REF_HEIGHT, 1.0f, std::max(1.0f, maxScale));
    if (elementWidth <= 0) return grown;
    // In a parent 1920 wide, an element 1500 wide stops at 1840 / 1500, about 1.23.
    return std::min(grown, (parentSize.x - 2 * kSideMargin) / elementWidth);
}

void GrowOnTallDisplays::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    engine::SceneObject* parent = sceneObject().parent();
    if (!rect || !parent) return;
    const Placement& design =
        mDesign.Follow({rect->anchoredPosition(), sceneObject().localScale()});
    float scale =
        ScaleFor(engine::RectSizeOf(*parent), engine::RectSizeOf(sceneObject()).x, mMaxScale);
    Placement fitted{design.position * scale,
                     {design.scale.x * scale, design.scale.y * scale, design.scale.z}};
    // A maximum of 1 would make the divisor below zero.
    if (mGrownPlace && mMaxScale > 1) {
        // Width 0 skips the width limit, so the share follows the height alone.
        const float grown = ScaleFor(engine::RectSizeOf(*parent), 0, mMaxScale);
        const float share = (grown - 1) / (mMaxScale - 1);
        // At share 1, with the width not limiting, the grown design position cancels out and
        // leaves exactly the grown place.
        fitted.position += (*mGrownPlace - design.position * mMaxScale) * share;
    }
    rect->SetAnchoredPosition(fitted.position);
    sceneObject().SetLocalScale(fitted.scale);
    mDesign.Applied(fitted);
}

}  // namespace game
