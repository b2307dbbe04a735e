#pragma once

#include "engine/animation/animation_graph.h"

namespace content::shower {

// How far left the open curtain waits, in world units (off every display).
inline constexpr float kCurtainOpenX = 26;

// The animation graph of the shower screen's object.
engine::AnimationGraph ShowerGraph();

}  // namespace content::shower
