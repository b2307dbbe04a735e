#pragma once

#include <optional>

#include "engine/math/vec.h"

namespace game {

// Where an element stands and how large it is: its position (anchored, or
// local for a world object) and its scale.
struct Placement {
    engine::Vec2 position;
    engine::Vec3 scale;

    // The layout reads positions back through rounding rectangles: a change
    // below a hundredth of a unit is that rounding, not a move.
    bool SameAs(const Placement& other) const;
};

// The design placement of an element whose placement a fitting behaviour
// owns. What differs from the behaviour's last fit was set by someone else
// (an animation, a tween): it is the new design value.
class DesignPlacement {
  public:
    // The design placement, given what the element has now.
    const Placement& Follow(const Placement& now);
    void Applied(const Placement& fitted) { mApplied = fitted; }

  private:
    std::optional<Placement> mDesign;
    std::optional<Placement> mApplied;
};

}  // namespace game
