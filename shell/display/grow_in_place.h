#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "shell/display/design_placement.h"

namespace game {

// A control drawn on a scene's picture (a button on the floor, a thought
// bubble, the phone in her hand) shrinks with the picture on a square or
// upright window, where the picture is fitted to the width. This grows it
// back to the share of the window's short side it has at 16:9, as window
// controls grow (GrowOnTallDisplays), but about a point of the picture
// instead of the window's edge: it stays on the part of the picture it
// belongs to. Controls drawn together (a mark on the canvas and its picture
// among the world sprites, a phone and its buttons) grow about the same point
// and so stay together.
//
// It works on interface elements (their anchored position) and on world
// objects (their local position) alike; `about` is in the same units as that
// position. It owns the scale and the position as GrowOnTallDisplays does: a
// value set by an animation is a new design value.
class GrowInPlace : public engine::Behaviour {
  public:
    // The growth on a display of this size: 1 at 16:9 and wider, up to
    // `maxScale` as the display gets taller than 16:9.
    static float GrowthFor(engine::Vec2 displaySize, float maxScale);

    // Grows about this point, in the units of the object's position; without
    // one, about the object's own design position.
    void SetAbout(engine::Vec2 about) { mAbout = about; }
    void SetMaxScale(float maxScale) { mMaxScale = maxScale; }

  protected:
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();

    float mMaxScale = 1;
    std::optional<engine::Vec2> mAbout;
    DesignPlacement mDesign;
};

}  // namespace game
