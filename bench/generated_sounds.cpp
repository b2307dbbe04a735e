// Linked into every benchmark: they play the sounds this build made, as the
// game plays those of its data folder.
#include "engine/audio/resources.h"

namespace {

const bool kSoundsOfThisBuild = [] {
    engine::Resources::SetRoot(VEVO_GENERATED_AUDIO);
    return true;
}();

}  // namespace
