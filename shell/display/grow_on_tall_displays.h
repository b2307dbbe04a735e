#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "shell/display/design_placement.h"

namespace game {

// On a display narrower than 16:9 (4:3, a square or upright window) the
// canvas keeps the design's width and gains height: the interface at its
// design size reads small in the middle of empty space. This grows an element
// with the spare height, up to `maxScale`, about its anchor: its anchored
// position grows with it, so an element pinned near an edge keeps its margin
// in proportion. An element that would then be wider than its parent stops
// growing (or shrinks) to fit it with a margin on each side.
//
// It owns the element's scale and anchored position, as multiples of the
// design's: an animation or a tween that sets either gives a new design value,
// which is grown from the next frame on.
class GrowOnTallDisplays : public engine::Behaviour {
  public:
    // The growth that keeps an element the share of the window's short side it
    // has at 16:9, at every shape up to the square and beyond.
    static constexpr float kKeepLandscapeSize = 1920.0f / 1080.0f;

    void SetMaxScale(float maxScale) { mMaxScale = maxScale; }
    // Where the element stands once fully grown, as an anchored position, in
    // place of its grown design position: a line that would run into a corner
    // control steps above it. It moves there as it grows.
    void SetGrownPlace(engine::Vec2 place) { mGrownPlace = place; }

    // The scale for an element of this width in a parent rectangle of this size.
    static float ScaleFor(engine::Vec2 parentSize, float elementWidth, float maxScale);

  protected:
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();

    float mMaxScale = 1;
    std::optional<engine::Vec2> mGrownPlace;
    DesignPlacement mDesign;
};

}  // namespace game
