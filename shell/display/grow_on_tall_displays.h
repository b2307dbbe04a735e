#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

// On a display narrower than 16:9 (4:3, a portrait window) the canvas keeps
// the design's width and gains height: the interface at its design size reads
// small in the middle of empty space. This grows an element with the spare
// height, up to `maxScale` (which the scene picks so the element still fits
// the width), about its anchor: its anchored position grows with it, so an
// element pinned near an edge keeps its margin in proportion. It owns the
// element's scale and anchored position: animate its children instead.
class GrowOnTallDisplays : public engine::Behaviour {
  public:
    void SetMaxScale(float maxScale) { mMaxScale = maxScale; }

    // The scale for a parent rectangle of this height.
    static float ScaleFor(float parentHeight, float maxScale);

  protected:
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();

    float mMaxScale = 1;
    std::optional<engine::Vec2> mDesignPosition;
};

}  // namespace game
