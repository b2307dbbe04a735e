/*
 * Gives a canvas its scale and size by asking the topmost canvas at or above it, so nested
 * canvases share the root's numbers, and lists the canvas with the interface while it is enabled.
 * The scaler turns a display size into one factor. Its setters keep the resolution positive and
 * the match in 0..1, which the divisions and logarithms below rely on.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/draw_view.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/interface_system.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    return IsRootCanvasObject(sceneObject());
}

float Canvas::scaleFactor() const {
    const Canvas* root = RootCanvasOf(sceneObject());
    return CanvasScaleFactor(root ? *root : *this, DrawView::DisplaySizeOf(world()));
}

Vec2 Canvas::size() const {
    const Canvas* root = RootCanvasOf(sceneObject());
    return RootCanvasSize(root ? *root : *this, DrawView::DisplaySizeOf(world()));
}

void Canvas::OnEnable() {
    world().system<InterfaceSystem>().AddCanvas(this);
    // Every interface can be played with the keys and the pad.
    world().system<FocusSystem>();
    // So that world positions read before the first frame are on the interface plane.
    if (isRootCanvas()) LayOutRootCanvas(*this, DrawView::For(world()));
}

void Canvas::OnDisable() {
    if (auto* ui = world().findSystem<InterfaceSystem>()) ui->RemoveCanvas(this);
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    // Negated so that NaN, which fails both comparisons, is refused too; the earlier resolution
    // stays.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        Log::Warning("Canvas scaler '" + sceneObject().name() + "': reference resolution " +
                     std::to_string(resolution.x) + " x " + std::to_string(resolution.y) +
                     " ignored, it must be positive");
        return;
    }
    mReferenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // NaN and both infinities become 0 (width only), so positive infinity does not clamp to 1.
    mMatch = std::isfinite(match) ? Clamp01(match) : 0;
}

float CanvasScaler::ScaleFactorFor(Vec2 displaySize) const {
    // The ends exactly, so that the design display maps one to one.
    if (mMatch == 0) return displaySize.x / mReferenceResolution.x;
    if (mMatch == 1) return displaySize.y / mReferenceResolution.y;
    // Blending logarithms weighs ratios, not differences: 3840 x 1080 against 1920 x 1080 gives 1
    // and 0, so match 0.5 yields 2^0.5, about 1.41.
    float byWidth = std::log2(displaySize.x / mReferenceResolution.x);
    float byHeight = std::log2(displaySize.y / mReferenceResolution.y);
    return std::exp2(Lerp(byWidth, byHeight, mMatch));
}

}  // namespace engine
