/*
 * Matches the canvas scaler to height or width outright, never a blend, by comparing the display's
 * height over width with 9/16.
 */
#include "shell/display/match_canvas_resulotion_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_view.h"
#include "engine/ui/canvas.h"

namespace game {
namespace {

constexpr float kHeightOverWidth16By9 = 0.5625f;
constexpr float kMatchWidth = 0;
constexpr float kMatchHeight = 1;

}  // namespace

void MatchCanvasResulotionScript::Fit() {
    auto* scaler = sceneObject().GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Vec2 display = engine::DrawView::DisplaySizeOf(world());
    // 2400 x 1080 gives 0.45 and matches the height; exactly 16:9 is not below the limit and
    // matches the width.
    const bool widerThan16By9 = display.y / display.x < kHeightOverWidth16By9;
    scaler->SetMatchWidthOrHeight(widerThan16By9 ? kMatchHeight : kMatchWidth);
}

}  // namespace game
