#pragma once

#include "engine/core/behaviour.h"

namespace game {

// One upright side of a frame drawn round a centred picture (the left or the
// right one, its rectangle hung from the picture's edge and running outwards).
// Where the window shows the picture's top and bottom edges but not its sides
// (an upright window, the picture fitted to the width), the side comes in to
// the window's edge, over the picture's margin, so the frame closes round
// what shows. Elsewhere it stays on the picture's edge.
class SideInsideWindow : public engine::Behaviour {
  public:
    // `left`: the side on the picture's left edge; `thickness`: its width in
    // the picture's units.
    void Set(bool left, float thickness) {
        mLeft = left;
        mThickness = thickness;
    }

  protected:
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();

    bool mLeft = true;
    float mThickness = 0;
};

}  // namespace game
