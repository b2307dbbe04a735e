/*
 * Walks the loaded scenes and lists what is to be drawn, with a sort key for each entry. Visit
 * goes depth first and numbers the active objects from mNextPlace; Enter works out the canvas
 * state for the object, and AddComponents then adds its drawable components through Add. The
 * canvas state travels down in a Context passed by value, so it reaches descendants but not
 * siblings. Once the walk is over, mSort orders the keys, whose index leads back into mEntries.
 */
#include "engine/render/draw_order.h"

#include <typeinfo>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Most objects carry a sprite renderer alone; knowing it by its exact type
// spares the casts below.
bool IsSpriteRenderer(const Component& component) {
    // A class derived from SpriteRenderer does not match and is found by the casts instead.
    return typeid(component) == typeid(SpriteRenderer);
}

}  // namespace

void DrawOrder::Collect(World& world, const DrawView& view, Scope scope) {
    mEntries.clear();
    mKeys.clear();
    mView = view;
    mScope = scope;
    mNextPlace = 0;
    for (Scene* scene : world.loadedScenes())
        for (SceneObject* root : scene->roots())
            Visit(*root, Context{});
    mSort.Sort(mKeys);
}

void DrawOrder::Visit(SceneObject& object, Context context) {
    // An inactive object takes its whole subtree out and uses up no place number.
    if (!object.activeInHierarchy()) return;
    std::uint32_t place = mNextPlace++;
    context = Enter(object, context, place);
    AddComponents(object, context, place);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        Visit(*object.child(i), context);
}

// Works out the object's canvas block and lays out its rectangle.
DrawOrder::Context DrawOrder::Enter(SceneObject& object, Context context, std::uint32_t place) {
    Canvas* canvas = nullptr;
    const UIRect* rect = nullptr;
    for (const auto& component : object.components()) {
        if (IsSpriteRenderer(*component) || component->destroyed()) continue;
        if (!canvas) canvas = dynamic_cast<Canvas*>(component.get());
        if (!rect) rect = dynamic_cast<const UIRect*>(component.get());
    }
    // Below a hidden canvas the context passes through unchanged, so a nested canvas cannot show
    // itself again.
    if ((!canvas && !context.inCanvas) || context.hidden) return context;
    if (canvas && !canvas->isActiveAndEnabled()) {
        // Marked as inside a canvas so that the elements below are skipped silently instead of
        // warning that they are outside one.
        context.inCanvas = true;
        context.hidden = true;
        return context;
    }
    bool root = !context.inCanvas;
    context.rect = root ? LayOutRootCanvas(*canvas, mView) : LayOutRect(rect, context.rect);
    context.inCanvas = true;
    // A nested canvas without overrideSorting stays in its parent's block. With a root canvas at
    // place 1 and an overriding one at place 5, both of order 0, block 5 draws after all of block
    // 1, even after a root canvas element at place 6.
    if (canvas && (root || canvas->overrideSorting())) {
        context.order = canvas->sortingOrder();
        context.block = place;
    }
    return context;
}

void DrawOrder::Add(const DrawEntry& entry, std::uint32_t block) {
    mKeys.push_back({entry.order, block, static_cast<std::uint32_t>(mEntries.size())});
    mEntries.push_back(entry);
}

void DrawOrder::AddComponents(const SceneObject& object, const Context& context,
                              std::uint32_t place) {
    bool wantSources = mScope == Scope::WorldAndInterface;
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        if (!component.isActiveAndEnabled()) continue;
        if (IsSpriteRenderer(component)) {
            if (!wantSources) continue;
            const auto& sprite = static_cast<const SpriteRenderer&>(component);
            Add({&sprite, nullptr, &object, sprite.sortingOrder(), {}}, place);
        } else if (const auto* element = dynamic_cast<const UIElement*>(&component)) {
            if (!context.inCanvas) {
                element->WarnOutsideCanvas();
            } else if (!context.hidden) {
                Add({nullptr, element, &object, context.order, context.rect}, context.block);
            }
        } else if (const auto* source = dynamic_cast<const DrawSource*>(&component)) {
            if (wantSources) Add({source, nullptr, &object, source->drawSortingOrder(), {}}, place);
        }
    }
}

}  // namespace engine
