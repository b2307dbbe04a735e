#pragma once

#include "engine/math/vec.h"
#include "engine/render/display_quad.h"
#include "engine/render/draw_view.h"

namespace engine {

class Canvas;
class SceneObject;
class UIRect;

// The geometry of the interface. A root canvas (one with no canvas above it)
// covers the display: its rectangle is the display's size divided by its
// scale factor, centred on the camera, and its object is placed so that one
// canvas unit is scaleFactor display pixels. So the objects below it have
// world positions on the interface plane that match what the camera shows.

// Has a canvas, and no canvas above it.
bool IsRootCanvasObject(const SceneObject& object);
// The topmost canvas at or above the object; null when it is not in one.
Canvas* RootCanvasOf(const SceneObject& object);
// In a canvas, and every canvas at or above it is enabled.
bool IsInLiveCanvas(const SceneObject& object);

// Display pixels per canvas unit for a root canvas on this display.
float CanvasScaleFactor(const Canvas& root, Vec2 displaySize);
// A root canvas's size in canvas units on this display.
Vec2 RootCanvasSize(const Canvas& root, Vec2 displaySize);

// The object's rectangle size in canvas units: a root canvas's is the canvas,
// a UIRect's follows its anchors, a plain object's is its parent's; zero
// outside any canvas.
Vec2 RectSizeOf(const SceneObject& object);
// The pivot of the object's rectangle (the centre without a UIRect).
Vec2 PivotOf(const SceneObject& object);

// A rectangle as the layout walk carries it down: size in canvas units, pivot.
struct RectFrame {
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
};

// Places a root canvas's object over the view (position, no turn, scale) and
// returns its rectangle.
RectFrame LayOutRootCanvas(Canvas& root, const DrawView& view);
// Keeps a rectangle's anchored position inside its parent's rectangle and
// returns it; an object without a UIRect spans its parent.
RectFrame LayOutRect(const UIRect* rect, const RectFrame& parent);
// A root canvas, then every active rectangle below it, parents first.
void LayOutCanvasTree(Canvas& root, const DrawView& view);
// Where the object's rectangle lies on the display (after its root canvas
// was laid out), and how many display pixels one of its own units makes
// upright (for font sizes).
struct InterfacePlacement {
    DisplayQuad quad;
    float pixelsPerUnit = 1;
};
InterfacePlacement PlaceOnDisplay(const SceneObject& object, const DrawView& view);
// The same for a rectangle already measured.
InterfacePlacement PlaceOnDisplay(const SceneObject& object, const RectFrame& rect,
                                  const DrawView& view);

}  // namespace engine
