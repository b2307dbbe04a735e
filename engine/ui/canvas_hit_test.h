#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class SceneObject;

// The interface hit test of one canvas (put it on the canvas's object).
class CanvasHitTest : public Component {
  public:
    // The elements of this canvas, nested canvases included, that catch
    // presses at a display position, topmost first. Empty while this test is
    // disabled or when its object has no canvas (one warning).
    std::vector<SceneObject*> Raycast(Vec2 displayPosition) const;

  private:
    mutable bool mWarnedNoCanvas = false;
};

}  // namespace engine
