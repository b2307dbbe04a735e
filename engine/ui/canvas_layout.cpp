/*
 * Works out where interface rectangles lie, from canvas units to display pixels. A layout places
 * the root canvas over the camera, then hands each parent's frame down to its children.
 * PlaceOnDisplay reads the resulting world poses, so it has to come after that. RectSizeOf and
 * PivotOf answer for a single object by looking up its parents, without moving anything.
 */
#include "engine/ui/canvas_layout.h"

#include <array>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/world_pose.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Interfaces nest far less deep than this; an object deeper down counts as
// outside any canvas.
constexpr std::size_t kMaxDepth = 64;

// A parent flattened to scale 0 then gives a local scale of 0 instead of infinity or NaN.
float SafeDivide(float value, float by) {
    return by == 0 ? 0 : value / by;
}

}  // namespace

bool IsRootCanvasObject(const SceneObject& object) {
    if (!object.GetComponent<Canvas>()) return false;
    for (const SceneObject* at = object.parent(); at; at = at->parent())
        if (at->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* RootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas: each one found higher up replaces the last,
    // which leaves the topmost.
    for (const SceneObject* at = &object; at; at = at->parent())
        if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
    return root;
}

bool IsInLiveCanvas(const SceneObject& object) {
    bool inCanvas = false;
    for (const SceneObject* at = &object; at; at = at->parent())
        if (auto* canvas = at->GetComponent<Canvas>()) {
            if (!canvas->isActiveAndEnabled()) return false;
            inCanvas = true;
        }
    return inCanvas;
}

float CanvasScaleFactor(const Canvas& root, Vec2 displaySize) {
    const auto* scaler = root.sceneObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float factor = scaler->ScaleFactorFor(displaySize);
    // A display of zero width can give a factor of 0, and RootCanvasSize divides by the result.
    // Zero, negative, infinite and NaN factors all become 1.
    return factor > 0 && std::isfinite(factor) ? factor : 1;
}

Vec2 RectSizeOf(const SceneObject& object) {
    // The path up to the topmost canvas, then the sizes down from it.
    std::array<const SceneObject*, kMaxDepth> path{};
    std::size_t depth = 0;
    std::size_t rootAt = kMaxDepth;
    for (const SceneObject* at = &object; at && depth < kMaxDepth; at = at->parent()) {
        // Overwritten by each canvas further up, so it ends at the topmost one reached. A value
        // still at kMaxDepth means that none was found.
        if (at->GetComponent<Canvas>()) rootAt = depth;
        path[depth++] = at;
    }
    if (rootAt == kMaxDepth) return {};
    const auto& root = *path[rootAt]->GetComponent<Canvas>();
    Vec2 size = RootCanvasSize(root, DrawView::DisplaySizeOf(root.world()));
    // Counts down from just below the canvas to the object itself at index 0: rootAt = 2 visits 1,
    // then 0, and rootAt = 0 visits nothing, which leaves the canvas size. Testing before the
    // decrement keeps the unsigned index from wrapping inside the loop.
    for (std::size_t i = rootAt; i-- > 0;) {
        if (const auto* rect = path[i]->GetComponent<UIRect>()) size = rect->SizeWithin(size);
    }
    return size;
}

Vec2 PivotOf(const SceneObject& object) {
    const auto* rect = object.GetComponent<UIRect>();
    // A UIRect on a root canvas has no say here, because LayOutRootCanvas centres that object on
    // the camera.
    if (!rect || IsRootCanvasObject(object)) return {0.5f, 0.5f};
    return rect->pivot();
}

RectFrame LayOutRootCanvas(Canvas& root, const DrawView& view) {
    SceneObject& object = root.sceneObject();
    // With a scale factor of 2 and 100 pixels per world unit, one canvas unit is 0.02 world units.
    float worldPerCanvasUnit = CanvasScaleFactor(root, view.displaySize) / view.pixelsPerUnit();
    Vec3 parentScale = object.parent() ? object.parent()->lossyScale() : Vec3::One();
    object.SetPosition({view.cameraPosition.x, view.cameraPosition.y, object.position().z});
    object.SetEulerAngles({});
    // Dividing by the parent's scale cancels it out, so a root canvas under a scaled object still
    // covers the display. Depth keeps its own scale, as it keeps its position above.
    object.SetLocalScale({SafeDivide(worldPerCanvasUnit, parentScale.x),
                          SafeDivide(worldPerCanvasUnit, parentScale.y), object.localScale().z});
    return {RootCanvasSize(root, view.displaySize), {0.5f, 0.5f}};
}

RectFrame LayOutRect(const UIRect* rect, const RectFrame& parent) {
    if (!rect) return {parent.size, {0.5f, 0.5f}};
    rect->SyncTo(parent.size, parent.pivot);
    return {rect->SizeWithin(parent.size), rect->pivot()};
}

namespace {

void LayOutBelow(const SceneObject& object, const RectFrame& frame) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject& child = *object.child(i);
        // Skips everything below an inactive child too, so those rectangles stay as they were
        // until a layout finds them active.
        if (!child.activeInHierarchy()) continue;
        LayOutBelow(child, LayOutRect(child.GetComponent<UIRect>(), frame));
    }
}

}  // namespace

void LayOutCanvasTree(Canvas& root, const DrawView& view) {
    LayOutBelow(root.sceneObject(), LayOutRootCanvas(root, view));
}

Vec2 RootCanvasSize(const Canvas& root, Vec2 displaySize) {
    // A 3840 x 2160 display at factor 2 gives a canvas of 1920 x 1080 units.
    return displaySize / CanvasScaleFactor(root, displaySize);
}

InterfacePlacement PlaceOnDisplay(const SceneObject& object, const DrawView& view) {
    return PlaceOnDisplay(object, {RectSizeOf(object), PivotOf(object)}, view);
}

InterfacePlacement PlaceOnDisplay(const SceneObject& object, const RectFrame& rect,
                                  const DrawView& view) {
    const Vec2 size = rect.size;
    const Vec2 pivot = rect.pivot;
    // The object's position is its pivot, so this is the step from there to the middle: pivot (0,
    // 0) in a 200 x 100 rectangle gives (100, 50).
    Vec2 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    WorldPose pose = PoseInWorld(object, centre);
    float ppu = view.pixelsPerUnit();
    DisplayQuad quad;
    quad.centre = view.WorldToDisplay(pose.point);
    // Mirroring goes into the flip flags below, so the size itself stays free of signs.
    quad.size = {std::abs(size.x * pose.scale.x) * ppu, std::abs(size.y * pose.scale.y) * ppu};
    quad.rotation = pose.rotation;
    quad.flipX = pose.scale.x < 0;
    quad.flipY = pose.scale.y < 0;
    return {quad, std::abs(pose.scale.y) * ppu};
}

}  // namespace engine
