#include "engine/render/draw_order.h"

#include <algorithm>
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
    SortKeys();
}

// The keys come in hierarchy order and use few sorting orders, so they are
// dealt out by order in one pass, and a run of one order is sorted by block
// only when a canvas block interleaves with other entries there.
void DrawOrder::SortKeys() {
    auto byBlock = [](const Key& a, const Key& b) {
        return a.block != b.block ? a.block < b.block : a.index < b.index;
    };
    mRuns.clear();
    mRunOf.resize(mKeys.size());
    for (std::size_t i = 0; i < mKeys.size(); ++i) {
        if (!CountIntoRun(mKeys[i].order, mRunOf[i])) {
            std::sort(mKeys.begin(), mKeys.end(), [&](const Key& a, const Key& b) {
                return a.order != b.order ? a.order < b.order : byBlock(a, b);
            });
            return;
        }
    }
    // Where each run starts, in ascending order of its sorting order.
    std::vector<Run*> ascending;
    for (Run& run : mRuns)
        ascending.push_back(&run);
    std::sort(ascending.begin(), ascending.end(),
              [](const Run* a, const Run* b) { return a->order < b->order; });
    std::size_t start = 0;
    for (Run* run : ascending) {
        run->next = start;
        start += run->count;
    }
    mSorted.resize(mKeys.size());
    for (std::size_t i = 0; i < mKeys.size(); ++i)
        mSorted[mRuns[mRunOf[i]].next++] = mKeys[i];
    for (const Run* run : ascending) {
        auto end = mSorted.begin() + static_cast<std::ptrdiff_t>(run->next);
        auto begin = end - static_cast<std::ptrdiff_t>(run->count);
        if (!std::is_sorted(begin, end, byBlock)) std::sort(begin, end, byBlock);
    }
    mKeys.swap(mSorted);
}

bool DrawOrder::CountIntoRun(int order, std::uint8_t& run) {
    for (std::size_t r = 0; r < mRuns.size(); ++r) {
        if (mRuns[r].order == order) {
            ++mRuns[r].count;
            run = static_cast<std::uint8_t>(r);
            return true;
        }
    }
    if (mRuns.size() == kMaxRuns) return false;
    run = static_cast<std::uint8_t>(mRuns.size());
    mRuns.push_back({order, 1, 0});
    return true;
}

void DrawOrder::Visit(SceneObject& object, Context context) {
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
    if ((!canvas && !context.inCanvas) || context.hidden) return context;
    if (canvas && !canvas->isActiveAndEnabled()) {
        context.inCanvas = true;
        context.hidden = true;
        return context;
    }
    bool root = !context.inCanvas;
    context.rect = root ? LayOutRootCanvas(*canvas, mView) : LayOutRect(rect, context.rect);
    context.inCanvas = true;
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
