#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The user's base folders by the XDG rules: a variable that is unset, empty
// or not an absolute path is ignored, and the home folder is $HOME when it is
// absolute, else the one the password database gives. Nothing here ever
// depends on the working folder.
struct UserFolder {
    std::filesystem::path path;  // empty when there is no home to be found
    // Why the usual place was not taken ("" when it was): worth one log line.
    std::string unusual;
};

// The home folder.
UserFolder HomeFolder();
// $<variable> when absolute, else the home folder + `underHome`
// ("XDG_DATA_HOME", ".local/share").
UserFolder XdgFolder(const char* variable, const std::filesystem::path& underHome);

}  // namespace engine
