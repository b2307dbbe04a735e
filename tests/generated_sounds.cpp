// Linked into the tests that play the real scenes: they hear the sounds this
// build made, as the game hears those of its data folder.
#include "engine/audio/resources.h"

namespace {

const bool kSoundsOfThisBuild = [] {
    engine::Resources::SetRoot(VEVO_GENERATED_AUDIO);
    return true;
}();

}  // namespace
