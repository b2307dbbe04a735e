#pragma once

#include <filesystem>

#include "tools/sfxgen/render.h"

namespace sfxgen {

// Writes 16-bit PCM WAV. Returns false (with the reason in `error`) on failure.
bool WriteWav(const std::filesystem::path& file, const Rendered& sound, std::string& error);

}  // namespace sfxgen
