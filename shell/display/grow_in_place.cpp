/*
 * Each frame reads the object's placement, recovers the design values through DesignPlacement, and
 * writes them back enlarged about a point. The result always starts from the design, so growth
 * does not build up from frame to frame.
 */
#include "shell/display/grow_in_place.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_view.h"
#include "engine/ui/ui_rect.h"
#include "shell/constants.h"

namespace game {
namespace {}  // namespace

float GrowInPlace::GrowthFor(engine::Vec2 displaySize, float maxScale) {
    if (displaySize.x <= 0 || displaySize.y <= 0) return 1;
    // A canvas fitted to the width is this many design heights tall.
    const float tall =
        displaySize.y / displaySize.x * Constants::SCREEN_REF_WIDTH / Constants::SCREEN_REF_HEIGHT;
    // The inner max keeps the bounds in order, as std::clamp requires. A 1080 by 1080 display
    // gives about 1.78 before the cap.
    return std::clamp(tall, 1.0f, std::max(1.0f, maxScale));
}

void GrowInPlace::Fit() {
    auto* rect = sceneObject().GetComponent<engine::UIRect>();
    const engine::Vec3 local = sceneObject().localPosition();
    const Placement now{rect ? rect->anchoredPosition() : local.xy(), sceneObject().localScale()};
    const Placement& design = mDesign.Follow(now);

    const float growth = GrowthFor(engine::DrawView::DisplaySizeOf(world()), mMaxScale);
    // Without a set point the offset below is zero and only the scale grows. With about 100,
    // design 300 and growth 1.5, x becomes 400.
    const engine::Vec2 about = mAbout.value_or(design.position);
    Placement fitted{about + (design.position - about) * growth,
                     {design.scale.x * growth, design.scale.y * growth, design.scale.z}};
    // Unchanged, it is left alone, so what stands still stays still for the drawing.
    if (now.SameAs(fitted)) {
        // Recorded even though nothing is written: Follow adopts later outside changes only once a
        // fit is known.
        mDesign.Applied(fitted);
        return;
    }
    if (rect)
        rect->SetAnchoredPosition(fitted.position);
    else
        sceneObject().SetLocalPosition({fitted.position.x, fitted.position.y, local.z});
    sceneObject().SetLocalScale(fitted.scale);
    mDesign.Applied(fitted);
}

}  // namespace game
