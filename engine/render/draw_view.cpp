/*
 * Takes a snapshot of the main camera and display, then maps points between world units, y up, and
 * display pixels, y down, with each conversion undoing the other.
 */
#include "engine/render/draw_view.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

DrawView DrawView::For(World& world) {
    DrawView view;
    view.displaySize = DisplaySizeOf(world);
    if (const Camera* camera = Camera::Main(world)) {
        view.cameraPosition = camera->sceneObject().position().xy();
        view.orthographicSize = camera->orthographicSize();
    }
    return view;
}

Vec2 DrawView::DisplaySizeOf(World& world) {
    Vec2 display = world.input().displaySize();
    // A zero height would make pixelsPerUnit() zero, and DisplayToWorld() divides by it.
    if (display.x > 0 && display.y > 0) return display;
    return DrawView{}.displaySize;
}

Vec2 DrawView::WorldToDisplay(Vec2 world) const {
    float ppu = pixelsPerUnit();
    Vec2 offset = world - cameraPosition;
    // With the default view, 1080 / 10.8 gives 100 pixels per unit, so world (1, 2) lands at
    // (1060, 340).
    return {displaySize.x / 2 + offset.x * ppu, displaySize.y / 2 - offset.y * ppu};
}

Vec2 DrawView::DisplayToWorld(Vec2 display) const {
    float ppu = pixelsPerUnit();
    return {cameraPosition.x + (display.x - displaySize.x / 2) / ppu,
            cameraPosition.y + (displaySize.y / 2 - display.y) / ppu};
}

}  // namespace engine
