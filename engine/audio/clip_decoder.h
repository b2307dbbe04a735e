#pragma once

#include <cstdint>
#include <filesystem>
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

}  // namespace engine
