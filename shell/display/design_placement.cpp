/*
 * Tells an element's own placement apart from the fitted one by comparing its current values with
 * the last recorded fit, so each fitting pass has to call Follow first and Applied last.
 */
#include "shell/display/design_placement.h"

#include <cmath>

namespace game {
namespace {

constexpr float kSameWithin = 0.01f;
constexpr float kSameScaleWithin = 1e-5f;

bool SamePosition(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < kSameWithin && std::abs(a.y - b.y) < kSameWithin;
}
bool SameScale(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < kSameScaleWithin && std::abs(a.y - b.y) < kSameScaleWithin &&
           a.z == b.z;
}

}  // namespace

bool Placement::SameAs(const Placement& other) const {
    return SamePosition(position, other.position) && SameScale(scale, other.scale);
}

const Placement& DesignPlacement::Follow(const Placement& now) {
    if (!mDesign) mDesign = now;
    // Position and scale are judged apart, so an animation that only moves the element keeps its
    // design scale.
    if (mApplied && !SamePosition(now.position, mApplied->position))
        mDesign->position = now.position;
    if (mApplied && !SameScale(now.scale, mApplied->scale)) mDesign->scale = now.scale;
    return *mDesign;
}

}  // namespace game
