#pragma once

#include "engine/animation/animation_graph.h"

namespace content::shower {

// How far left the open curtain waits, in world units (off every display up
// to 8:3), where it comes to rest shut (its leading edge past the right of
// those displays), and the height that hangs it from the rod.
inline constexpr float kCurtainOpenX = 29;
inline constexpr float kCurtainShutX = 0.2f;
inline constexpr float kCurtainY = -2.1f;

// The animation graph of the shower screen's object.
engine::AnimationGraph ShowerGraph();

}  // namespace content::shower
