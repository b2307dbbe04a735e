#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/backend/desktop/desktop_options.h"

namespace app {

// The window's size, position and fullscreen, remembered between runs in a
// small text file of its own (the save file stays as it is):
//
//   # Vevo's window, remembered between runs. Delete this file to forget it.
//   width=1280
//   height=720
//   x=64
//   y=48
//   fullscreen=false
//
// Unknown keys are skipped, so older games read newer files.
struct SettingsRead {
    engine::WindowPlacement placement;
    // Empty when the text was read whole; else why it was not, and the
    // placement is the defaults.
    std::string problem;
};

SettingsRead ParseWindowSettings(std::string_view text);
std::string FormatWindowSettings(const engine::WindowPlacement& placement);

// $XDG_CONFIG_HOME/vevo/settings.ini (an absolute XDG_CONFIG_HOME only),
// else ~/.config/vevo/settings.ini; empty when there is no home either.
std::filesystem::path WindowSettingsFile();

// The remembered placement; the defaults when there is no file, and the
// defaults with a warning line when it is damaged or cannot be read.
engine::WindowPlacement LoadWindowSettings(const std::filesystem::path& file);
// Writes through a temporary file renamed over the old one; a warning line
// and false when that fails. The game goes on either way.
bool SaveWindowSettings(const std::filesystem::path& file,
                        const engine::WindowPlacement& placement);

}  // namespace app
