#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {

class AnimationGraph;
class DrawList;
class SceneObject;
class SpriteRenderer;
struct DrawView;

// The sprites the clips of a graph key for the sprite renderer at one path
// (below the controller's object; "" is the object itself).
struct KeyedSprites {
    std::string path;
    std::vector<Sprite> sprites;  // each once, in the order first keyed
};

// Every path that a sprite track of the graph (any layer, any state) gives
// a sprite renderer's picture, each once.
std::vector<KeyedSprites> SpriteRendererKeys(const AnimationGraph& graph);

// Readies the pictures a controller's clips will show on its sprite
// renderers (a door that opens, a cat that jumps) before they show, so the
// frame that swaps them in need not wait for them to be rasterised.
class SpriteReadAhead {
  public:
    void SetGraph(const AnimationGraph& graph);
    // Adds to the list, as coming pictures, the keyed sprites each renderer
    // under `root` does not show now, placed as it would draw them now.
    void Append(const SceneObject& root, const DrawView& view, DrawList& list);

  private:
    std::vector<KeyedSprites> mKeys;
    std::vector<Ref<SpriteRenderer>> mRenderers;  // one per key, found when first needed
};

}  // namespace engine
