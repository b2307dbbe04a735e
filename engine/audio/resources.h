#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The resource loader for audio clips. Paths are relative to the clip root and
// carry no extension: "Screen1/background_music" is the first of
// Screen1/background_music.wav, .ogg or .flac. A clip loads once; later loads of
// the same path return the cached clip until it is unloaded or reclaimed.
//
// Unloaded clips are kept, most recent first, up to a budget of decoded bytes,
// so that going back to a screen decodes nothing. Folders can be fetched ahead:
// a thread of the loader decodes them while the game goes on, and the load
// that asks for them later only picks them up. Main thread only.
class Resources {
  public:
    // The folder holding the clip folders; "assets/audio" until set.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static void ResetRoot();

    // Null when no file exists at the path (without a word: callers ask for
    // optional clips) or when the file cannot be decoded (one warning line).
    static AudioClipPtr LoadClip(std::string_view path);
    // Why no clip loads from the path: empty when a file is there (its
    // decoder has said what is wrong with it), else what stands in its place
    // ("… is a folder", "no … file").
    static std::string WhyNoClip(std::string_view path);
    // Every clip of the folder, in file-name order so that runs repeat exactly.
    // A missing folder logs a warning and yields an empty list.
    static std::vector<AudioClipPtr> LoadAllClips(std::string_view folder);
    // Forgets the clip as loaded and tells the unload listeners (the worlds'
    // audio systems fade out the voices playing it). Holders keep their copy,
    // so nothing frees the samples under a voice; it is kept for a later load
    // while the budget allows.
    static void UnloadClip(const AudioClipPtr& clip);
    // Called on the main thread with each clip UnloadClip unloads.
    using UnloadListener = std::function<void(const AudioClip&)>;
    static int AddUnloadListener(UnloadListener listener);
    static void RemoveUnloadListener(int id);

    // Decodes the folder's clips on the loader's thread, for a LoadAllClips
    // to come. A missing folder is ignored here (the load will say so).
    static void FetchAhead(std::string_view folder);
    // Decoded bytes of unloaded and fetched clips kept for later loads.
    static void SetKeptBudget(std::size_t bytes);
    static std::size_t KeptBytes();
    // Blocks until the fetch thread has nothing left to do (tests, benchmarks).
    static void WaitForFetches();
    // Where there is no fetch thread (the browser), decodes what is fetched
    // ahead for about `seconds`, a slice at a time; the world's audio calls
    // it once a frame. Elsewhere it does nothing.
    static void AdvanceFetches(double seconds);
    // Fetches in slices of the game thread's frames, as the browser does
    // (tests); only while nothing is being fetched.
    static void FetchInSlices(bool slices);

    // Drops cached clips that nobody else holds, and the unloaded ones kept;
    // what was fetched ahead stays for the load it was fetched for. Registered
    // as a reclaimer of Application. Returns how many loaded ones were dropped.
    static int DropUnusedClips();
    // Clips loaded and not unloaded.
    static int CachedClipCount();
    // Whether the clip at the path is loaded and not unloaded.
    static bool IsLoaded(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
