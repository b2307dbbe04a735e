#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The resource loader for audio clips. Paths are relative to the clip root and
// carry no extension: "Screen1/background_music" is the first of
// Screen1/background_music.wav, .ogg or .flac. A clip loads once; later loads of
// the same path return the cached clip until it is unloaded or reclaimed.
// Main thread only.
class Resources {
  public:
    // The folder holding the clip folders. Unless set, it is "assets/audio" next
    // to the executable when that folder exists, else the build's generated one.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static void ResetRoot();

    // Null when no file exists at the path (without a word: callers ask for
    // optional clips) or when the file cannot be decoded (one warning line).
    static AudioClipPtr LoadClip(std::string_view path);
    // Every clip of the folder, in file-name order so that runs repeat exactly.
    // A missing folder logs a warning and yields an empty list.
    static std::vector<AudioClipPtr> LoadAllClips(std::string_view folder);
    // Forgets the clip in the cache. Holders keep their copy (a voice playing it
    // plays on); the next load of its path decodes it again.
    static void UnloadClip(const AudioClipPtr& clip);

    // Drops cached clips that nobody else holds; registered as a reclaimer of
    // Application. Returns how many were dropped.
    static int DropUnusedClips();
    static int CachedClipCount();
    static void ClearCache();
};

}  // namespace engine
