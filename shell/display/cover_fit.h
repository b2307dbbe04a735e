#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace game {

// Keeps a full-screen picture covering its parent's rectangle at the
// picture's own shape: one scale for both axes, centred, the overflow cut off
// by the display's edge. The scale stops where the safe area (a centred part
// of the picture that must always show, in picture units) would be cut: on a
// shape far from the picture's (a tall portrait window for a wide picture),
// bands of what lies behind show beside it instead. The object is scaled, its
// rectangle keeping the picture's size: elements placed under it, in the
// picture's units, stay on the parts of the picture they belong to.
class CoverFit : public engine::Behaviour {
  public:
    // The picture's design size and its safe area, both positive.
    void Set(engine::Vec2 pictureSize, engine::Vec2 safeSize);

    // The picture's size in the parent's units.
    static engine::Vec2 FittedSize(engine::Vec2 parentSize, engine::Vec2 pictureSize,
                                   engine::Vec2 safeSize);

  protected:
    void OnEnable() override { Fit(); }
    // After every update, so a resized window is followed before the drawing.
    void OnLateUpdate() override { Fit(); }

  private:
    void Fit();

    engine::Vec2 mPicture{1920, 1080};
    engine::Vec2 mSafe{1920, 1080};
};

}  // namespace game
