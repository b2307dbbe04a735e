#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Decoded sound beyond this is refused (about 23 minutes of 16-bit stereo at
// 48 kHz, half that for other formats, decoded to floats): the game's longest
// music is under a minute.
inline constexpr std::uintmax_t kMostClipBytes = std::uintmax_t{256} << 20;

// Decodes a WAV, OGG or FLAC file, mono or stereo, at any rate. The clip is
// named `name`. A missing, unreadable, empty or too large file logs one
// warning line and yields null. Files with more than two channels keep the
// first two.
AudioClipPtr DecodeClip(const std::filesystem::path& file, std::string name);

// The same without a word: says why in `why` instead, for threads that must
// not write to the log.
AudioClipPtr DecodeClipQuietly(const std::filesystem::path& file, std::string name,
                               std::string& why);

// The same, named after the file (its name without the extension).
AudioClipPtr DecodeClip(const std::filesystem::path& file);

// One clip decoded a slice at a time, for a thread that must not stall (the
// browser's only one): the header is read at once, each Step decodes a few
// more frames. Gives the same clip DecodeClipQuietly does. A file of more
// than two channels or of unknown length is decoded whole by its first Step.
class ClipDecodeJob {
  public:
    ClipDecodeJob(std::filesystem::path file, std::string name);
    ~ClipDecodeJob();
    ClipDecodeJob(const ClipDecodeJob&) = delete;
    ClipDecodeJob& operator=(const ClipDecodeJob&) = delete;

    // Decodes up to `frames` more frames; true once the clip is whole or has failed.
    bool Step(std::int64_t frames);
    bool done() const;
    // Once done: the clip, or null with the reason in `why`.
    AudioClipPtr Take(std::string& why);

  private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace engine
