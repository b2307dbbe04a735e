/*
 * Sets the main camera's orthographic size once, at start, when the display is narrower than 16:9.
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

void SetResolution::OnStart() {
    const engine::Vec2 display = engine::DrawView::DisplaySizeOf(world());
    const float ratio = display.x / display.y;
    // Written as a negation so that a NaN ratio, from a 0 x 0 display, also leaves the camera
    // alone.
    if (!(ratio < kWidthOverHeight16By9)) return;
    engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) {
        engine::Log::Warning("SetResolution on '" + sceneObject().name() +
                             "': no main camera to fit to the display");
        return;
    }
    // The size is half the visible height: at an aspect of 4:3, 9.6 / 1.333 = 7.2.
    camera->SetOrthographicSize(kHalfWidthUnits / camera->aspect());
}

}  // namespace game
