/*
 * Builds interface elements one at a time: each builder creates an object under a parent, gives it
 * a rectangle or a canvas, adds the picture or text and returns the result for further setup.
 * Parents come first, because placing an element walks up its ancestors to tell whether it hangs
 * from the window and must keep its landscape size. The click, focus and hint helpers then work on
 * placed elements; OnClick and HintFor repeat the size check, so they need the rectangle in place.
 */
#include "content/common/scene_kit.h"

#include "content/common/fills.h"
#include "content/common/window_controls.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_hit_test.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/device_hint.h"
#include "engine/ui/focus_hint.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "shell/display/match_canvas_resulotion_script.h"

namespace content::kit {
namespace {

constexpr engine::Vec2 kDesignScreen{1920, 1080};

// Both anchors are the same point, so the size delta is the element's full size. KeepLandscapeSize
// looks the rectangle up on the object and gives up without one, so it runs after the rectangle is
// set.
engine::UIRect& Rect(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position,
                     engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    // What is pinned to an edge or a corner of the window is its interface
    // (buttons, gauges, hints); the scene's own pieces are placed from the
    // middle, on the picture.
    if (anchor.x != kCentre.x || anchor.y != kCentre.y) KeepLandscapeSize(object);
    return rect;
}

}  // namespace

engine::Sprite Picture(std::string id, engine::Vec2 size) {
    return engine::Sprite{std::move(id), size, {0.5f, 0.5f}};
}

engine::SceneObject& Canvas(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                            int sortingOrder) {
    engine::SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    object.AddComponent<engine::CanvasScaler>();
    object.AddComponent<engine::CanvasHitTest>();
    object.AddComponent<game::MatchCanvasResulotionScript>();
    return object;
}

engine::SceneObject& Group(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    Rect(object, anchor, position, size);
    return object;
}

// Bypasses Rect, as a stretched layer needs no growth of its own. HangsFromWindow looks through a
// parent that fills its own, so a corner button in such a group on a root canvas still counts as
// placed on the window.
engine::SceneObject& FillGroup(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    object.AddComponent<engine::UIRect>().StretchToParent();
    return object;
}

engine::UIImage& Image(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                       engine::Vec2 anchor, engine::Vec2 position) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    Rect(object, anchor, position, sprite.sizePixels);
    // A scene's own picture, the design screen or more, in the window's middle.
    const bool scenePicture = sprite.sizePixels.x >= kDesignScreen.x &&
                              sprite.sizePixels.y >= kDesignScreen.y && anchor.x == kCentre.x &&
                              anchor.y == kCentre.y && engine::IsRootCanvasObject(parent);
    // The sprite is moved from here, so its size has to be read before. A 2400 x 1440 picture
    // centred on a root canvas passes the test above; a 1400 x 700 panel in the same place does
    // not.
    auto& image = object.AddComponent<engine::UIImage>(std::move(sprite));
    if (scenePicture) PictureFrame(object);
    return image;
}

engine::UIImage& FillImage(engine::SceneObject& parent, std::string name, engine::Sprite sprite) {
    return FillGroup(parent, std::move(name)).AddComponent<engine::UIImage>(std::move(sprite));
}

engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string text,
                         float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size) {
    engine::SceneObject& object = parent.scene()->CreateObject(std::move(name), &parent);
    Rect(object, anchor, position, size);
    auto& label = object.AddComponent<engine::TextLabel>(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(colour::kPlumInk);
    return label;
}

engine::TextLabel& Heading(engine::SceneObject& parent, std::string name, std::string text,
                           float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size) {
    auto& label = Label(parent, std::move(name), std::move(text), fontSize, anchor, position, size);
    label.SetWeight(engine::FontWeight::Bold);
    return label;
}

// The callback is moved into the hook and runs after this returns, so whatever it refers to must
// outlive the element. An empty one throws at the click.
void OnClick(engine::SceneObject& element, std::function<void()> onClick) {
    element.AddComponent<engine::PointerHooks>().AddEntry(
        engine::PointerEventKind::Click,
        [onClick = std::move(onClick)](const engine::PointerEventData&) { onClick(); });
    // Rect passes over centred elements; a control centred on the window gets its growth here.
    KeepLandscapeSize(element);
}

namespace {
// The three setters below share one FocusHint, so calls on the same element add up: FocusFirst and
// then FocusDrag leave both flags set.
engine::FocusHint& HintOf(engine::SceneObject& element) {
    auto* hint = element.GetComponent<engine::FocusHint>();
    return hint ? *hint : element.AddComponent<engine::FocusHint>();
}
}  // namespace

void FocusFirst(engine::SceneObject& element) {
    HintOf(element).first = true;
}

void FocusDrag(engine::SceneObject& element) {
    HintOf(element).drag = true;
}

void FocusSkip(engine::SceneObject& element) {
    HintOf(element).skip = true;
}

void HintFor(engine::SceneObject& label, std::string pointer, std::string keys, std::string pad) {
    auto& hint = label.AddComponent<engine::DeviceHint>();
    hint.pointer = std::move(pointer);
    hint.keys = std::move(keys);
    hint.pad = std::move(pad);
    KeepLandscapeSize(label);
}

}  // namespace content::kit
