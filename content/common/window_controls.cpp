#include "content/common/window_controls.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/grow_in_place.h"
#include "shell/display/grow_on_tall_displays.h"

namespace content::kit {
namespace {

bool FillsItsParent(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::UIRect>();
    if (!rect) return true;
    const engine::Vec2 min = rect->anchorMin(), max = rect->anchorMax(), size = rect->sizeDelta();
    const engine::Vec3 scale = object.localScale();
    return min.x == 0 && min.y == 0 && max.x == 1 && max.y == 1 && size.x == 0 && size.y == 0 &&
           scale.x == 1 && scale.y == 1;
}

}  // namespace

bool HangsFromWindow(const engine::SceneObject& element) {
    for (const engine::SceneObject* up = element.parent(); up; up = up->parent()) {
        if (engine::IsRootCanvasObject(*up)) return true;
        // A nested canvas (a layer drawn at its own order) counts as what it covers.
        if (!FillsItsParent(*up)) return false;
    }
    return false;
}

void KeepLandscapeSize(engine::SceneObject& element) {
    // Only what sits at a point of the window: a layer stretched over it
    // (a tap-anywhere area, a dimmer) already fills it at every shape.
    const auto* rect = element.GetComponent<engine::UIRect>();
    if (!rect || rect->anchorMin().x != rect->anchorMax().x ||
        rect->anchorMin().y != rect->anchorMax().y)
        return;
    if (element.GetComponent<game::GrowOnTallDisplays>() || !HangsFromWindow(element)) return;
    element.AddComponent<game::GrowOnTallDisplays>().SetMaxScale(
        game::GrowOnTallDisplays::kKeepLandscapeSize);
}

namespace {
game::GrowInPlace& GrowInPlaceOf(engine::SceneObject& element) {
    auto* grow = element.GetComponent<game::GrowInPlace>();
    auto& fit = grow ? *grow : element.AddComponent<game::GrowInPlace>();
    fit.SetMaxScale(game::GrowOnTallDisplays::kKeepLandscapeSize);
    return fit;
}
}  // namespace

void KeepSizeOnPicture(engine::SceneObject& element) {
    GrowInPlaceOf(element);
}

void KeepSizeOnPicture(engine::SceneObject& element, engine::Vec2 about) {
    GrowInPlaceOf(element).SetAbout(about);
}

engine::Vec2 GrowthCentre(engine::Vec2 place, engine::Vec2 grownPlace) {
    // grownPlace = about + (place - about) * growth, solved for about.
    constexpr float growth = game::GrowOnTallDisplays::kKeepLandscapeSize;
    return (grownPlace - place * growth) * (1 / (1 - growth));
}

}  // namespace content::kit
