#pragma once

#include <filesystem>

namespace engine {

// The folder holding the running executable (SDL's base path, else the link
// in /proc), empty when neither tells. Installed data is found from here, so
// a copy of the game moved to another prefix still finds its own.
std::filesystem::path ProgramFolder();

}  // namespace engine
