/*
 * Refits the main camera's orthographic size when the display size differs from the one last
 * fitted, choosing between the scene's own size and one derived from a fixed half width.
 */
#include "shell/display/set_resolution.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_view.h"

namespace game {
namespace {

constexpr float kWidthOverHeight16By9 = 1.7777778f;
constexpr float kHalfWidthUnits = 9.6f;

}  // namespace

void SetResolution::OnLateUpdate() {
    const engine::Vec2 display = engine::DrawView::DisplaySizeOf(world());
    if (mFittedFor && mFittedFor->x == display.x && mFittedFor->y == display.y) return;
    Fit();
}

void SetResolution::Fit() {
    const engine::Vec2 display = engine::DrawView::DisplaySizeOf(world());
    // Recorded even without a camera, so the warning below does not repeat every frame.
    mFittedFor = display;
    engine::Camera* camera = engine::Camera::Main(world());
    const bool narrower = display.x / display.y < kWidthOverHeight16By9;
    if (!camera) {
        if (narrower)
            engine::Log::Warning("SetResolution on '" + sceneObject().name() +
                                 "': no main camera to fit to the display");
        return;
    }
    // Read before the first override; later it could be a computed size.
    if (!mSceneSize) mSceneSize = camera->orthographicSize();
    // Half the visible height: at aspect 1.5, 9.6 / 1.5 = 6.4.
    camera->SetOrthographicSize(narrower ? kHalfWidthUnits / camera->aspect() : *mSceneSize);
}

}  // namespace game
