#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class Component;
class DrawList;
struct DrawView;

// Readies the pictures of what code will switch on under the screen on show
// (an object made active, a component enabled, a sprite faded in from
// nothing), so the frame that shows them need not wait for them to be
// rasterised. A few are offered as coming pictures each frame, in turn, at
// the place they would be drawn now.
class DormantReadAhead {
  public:
    static constexpr std::size_t kOfferedPerFrame = 3;

    // The object whose switched-off descendants are read ahead; null for none.
    void SetRoot(SceneObject* root) { mRoot = root; }
    const SceneObject* root() const { return mRoot.get(); }
    void Append(const DrawView& view, DrawList& list);

  private:
    struct Dormant {
        const Component* component;
        const SceneObject* object;
    };
    void Gather(const SceneObject& object, bool dormant);
    static void Offer(const Dormant& dormant, const DrawView& view, DrawList& list);

    Ref<SceneObject> mRoot;
    std::vector<Dormant> mDormant;  // reused from frame to frame
    std::size_t mNext = 0;
};

}  // namespace engine
