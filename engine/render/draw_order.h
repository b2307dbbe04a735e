#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/draw_key_sort.h"
#include "engine/render/draw_view.h"
#include "engine/ui/canvas_layout.h"

namespace engine {

class DrawSource;
class SceneObject;
class UIElement;
class World;

// One place in the draw order: a world draw source, or an interface element
// with its rectangle as the layout walk measured it.
struct DrawEntry {
    const DrawSource* source = nullptr;
    const UIElement* element = nullptr;
    const SceneObject* object = nullptr;
    int order = 0;   // sorting order (an element's is its canvas block's)
    RectFrame rect;  // an element's rectangle
};

// The order of one draw list: every live draw source and interface element of
// the loaded scenes, back to front, by sorting order, then hierarchy order
// (scenes in load order, then depth first). The elements of a canvas keep
// together as one block at the canvas's place; a nested canvas that overrides
// sorting makes a block of its own. Root canvases and the rectangles below
// them are laid out on the way.
class DrawOrder {
  public:
    enum class Scope { WorldAndInterface, InterfaceOnly };

    void Collect(World& world, const DrawView& view, Scope scope);
    std::size_t size() const { return mKeys.size(); }
    // The i-th entry back to front.
    const DrawEntry& operator[](std::size_t i) const { return mEntries[mKeys[i].index]; }

  private:
    // What the walk carries down: the canvas block and the parent's rectangle.
    struct Context {
        bool inCanvas = false;
        bool hidden = false;  // below a disabled canvas
        int order = 0;
        std::uint32_t block = 0;
        RectFrame rect;  // the parent's
    };
    void Visit(SceneObject& object, Context context);
    Context Enter(SceneObject& object, Context context, std::uint32_t place);
    void AddComponents(const SceneObject& object, const Context& context, std::uint32_t place);
    void Add(const DrawEntry& entry, std::uint32_t block);

    std::vector<DrawEntry> mEntries;
    std::vector<DrawKey> mKeys;
    DrawKeySort mSort;
    DrawView mView;
    Scope mScope = Scope::WorldAndInterface;
    std::uint32_t mNextPlace = 0;
};

}  // namespace engine
