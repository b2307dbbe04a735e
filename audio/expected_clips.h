#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

// After a clip folder is loaded: one warning for each clip the sound
// catalogue says a screen plays from it (and its "background_music" when the
// screen has one) that is not among `loaded`, saying what stands in its
// place. A file that is there but cannot be decoded has had its own warning
// from the decoder; a folder that is missing, too.
void WarnAboutMissingClips(std::string_view folder, bool withMusic,
                           const std::vector<engine::AudioClipPtr>& loaded);

}  // namespace game
