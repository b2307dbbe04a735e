#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxgen/event.h"

namespace sfxgen {

// The sounds of one drum letter, starting at `start`: k kick, s snare,
// h closed hat, o open hat, c clap, t tom, r rim click, b shaker.
std::vector<SoundEvent> DrumSounds(char kind, double start, std::uint64_t seed);

}  // namespace sfxgen
