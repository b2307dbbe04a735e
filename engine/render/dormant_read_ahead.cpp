#include "engine/render/dormant_read_ahead.h"

#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_element.h"

namespace engine {

void DormantReadAhead::Append(const DrawView& view, DrawList& list) {
    const SceneObject* root = mRoot.get();
    if (!root || !root->activeInHierarchy()) return;
    mDormant.clear();
    Gather(*root, false);
    if (mDormant.empty()) return;
    // In turn, so a screen full of hidden things does not crowd the workers
    // that rasterise what shows now.
    std::size_t count = std::min(kOfferedPerFrame, mDormant.size());
    for (std::size_t i = 0; i < count; ++i)
        Offer(mDormant[(mNext + i) % mDormant.size()], view, list);
    mNext = (mNext + count) % mDormant.size();
}

void DormantReadAhead::Gather(const SceneObject& object, bool dormant) {
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        if (component.destroyed()) continue;
        bool off = dormant || !component.isActiveAndEnabled();
        if (const auto* canvas = dynamic_cast<const Canvas*>(&component)) {
            // What a switched-off canvas holds shows when it is switched on.
            dormant = dormant || !canvas->isActiveAndEnabled();
            continue;
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
            if (off || sprite->color().a <= 0) mDormant.push_back({&component, &object});
        } else if (const auto* element = dynamic_cast<const UIElement*>(&component)) {
            if (off || element->color().a <= 0) mDormant.push_back({&component, &object});
        } else if (off && dynamic_cast<const DrawSource*>(&component)) {
            mDormant.push_back({&component, &object});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject& child = *object.child(i);
        Gather(child, dormant || !child.activeSelf());
    }
}

namespace {

// Of a picture larger than the display only a part is rasterised, at the size
// it first shows; how it will first show (zoomed in as it appears) cannot be
// told from here, and a raster made at the wrong size steers the size of the
// next one, so a guess costs more than it saves.
bool LargerThanDisplay(Vec2 size, const DrawView& view) {
    return size.x > view.displaySize.x || size.y > view.displaySize.y;
}

}  // namespace

void DormantReadAhead::Offer(const Dormant& dormant, const DrawView& view, DrawList& list) {
    if (const auto* element = dynamic_cast<const UIElement*>(dormant.component)) {
        InterfacePlacement placement = PlaceOnDisplay(*dormant.object, view);
        if (!LargerThanDisplay(placement.quad.size, view))
            element->AppendComingItem(placement, list);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(dormant.component)) {
        if (!LargerThanDisplay(sprite->DisplayQuadIn(view).size, view))
            sprite->AppendComingItems(view, list);
    } else if (const auto* source = dynamic_cast<const DrawSource*>(dormant.component)) {
        source->AppendComingItems(view, list);
    }
}

}  // namespace engine
