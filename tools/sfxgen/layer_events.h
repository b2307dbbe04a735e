#pragma once

#include <vector>

#include "tools/sfxgen/event.h"
#include "tools/sfxgen/recipe.h"

namespace sfxgen {

// The events a layer plays within `span` seconds of the clip: its repeats, the
// notes of its sequence or the hits of its pattern (both repeated to fill it).
std::vector<SoundEvent> LayerEvents(const Recipe& recipe, const Layer& layer, int layerIndex,
                                    double span);

}  // namespace sfxgen
