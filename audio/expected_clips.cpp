/*
 * Compares a freshly loaded clip folder with the sound catalogue and logs a warning for each
 * expected clip that is absent. The catalogue picks the names, the loaded list is searched for
 * each, and the resource loader is asked for the reason only when a name is not found.
 */
#include "audio/expected_clips.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "audio/sound_catalogue.h"
#include "engine/audio/resources.h"
#include "engine/log/log.h"

namespace game {
namespace {

// Names must match exactly, and null entries count as not loaded.
bool Loaded(const std::vector<engine::AudioClipPtr>& loaded, std::string_view name) {
    return std::any_of(loaded.begin(), loaded.end(), [&](const engine::AudioClipPtr& clip) {
        return clip && clip->name() == name;
    });
}

void WarnIfMissing(std::string_view folder, std::string_view clip,
                   const std::vector<engine::AudioClipPtr>& loaded) {
    if (Loaded(loaded, clip)) return;
    const std::string path = std::string(folder) + "/" + std::string(clip);
    const std::string why = engine::Resources::WhyNoClip(path);
    if (why.empty()) return;  // there, but undecodable: the decoder said so
    engine::Log::Warning("Sound '" + std::string(clip) + "' of " + std::string(folder) +
                         " cannot be loaded (" + why + "); it will not be heard");
}

}  // namespace

void WarnAboutMissingClips(std::string_view folder, bool withMusic,
                           const std::vector<engine::AudioClipPtr>& loaded) {
    std::error_code ec;
    // With the error code passed in, a failed lookup reads as "no directory" instead of throwing.
    if (!std::filesystem::is_directory(engine::Resources::Root() / folder, ec)) return;
    // For "Screen4" this checks the eating clip but skips "VevoTouchingFatSounds", whose played
    // flag is false.
    for (const sound_catalogue::CatalogueSound& sound : sound_catalogue::kSounds)
        if (sound.played && sound.folder == folder) WarnIfMissing(folder, sound.clip, loaded);
    if (withMusic) WarnIfMissing(folder, sound_catalogue::kMusicClip, loaded);
}

}  // namespace game
