/*
 * Builds the frame's list by collecting the draw order, letting each entry append its items, then
 * running the read-ahead and adding the focus ring.
 */
#include "engine/render/draw_list_builder.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/ui_element.h"

namespace engine {

const DrawList& DrawListBuilder::Build() {
    DrawView view = DrawView::For(mWorld);
    mOrder.Collect(mWorld, view, DrawOrder::Scope::WorldAndInterface);
    mList.Clear(view);
    for (std::size_t i = 0; i < mOrder.size(); ++i) {
        const DrawEntry& entry = mOrder[i];
        std::size_t first = mList.size();
        if (entry.element) {
            entry.element->AppendDrawItem(PlaceOnDisplay(*entry.object, entry.rect, view), mList);
        } else {
            entry.source->AppendDrawItems(view, mList);
        }
        // An entry may append no items or several, so its order goes to whatever was added since
        // first: if the size went from 4 to 7, items 4 to 6 get it.
        for (std::size_t k = first; k < mList.size(); ++k)
            mList.mItems[k].sortingOrder = entry.order;
    }
    mReadAhead.Append(view, mList);
    // The keyboard's focus ring, over everything.
    if (const FocusSystem* focus = mWorld.findSystem<FocusSystem>()) focus->AppendRing(mList);
    return mList;
}

const DrawList& BuildDrawList(World& world) {
    return world.system<DrawListBuilder>().Build();
}

}  // namespace engine
