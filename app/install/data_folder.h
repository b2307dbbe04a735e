#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The game's data folder holds pictures/, audio/, fonts/ and the window icon.
struct DataFolderSearch {
    std::optional<std::filesystem::path> found;
    // Every place looked at, in order, for the error when none would do.
    std::vector<std::filesystem::path> tried;
};

// Where the data is: $VEVO_DATA_DIR when set (and then only there), else
// ../share/vevo beside the executable. An installed game and the build tree
// share that layout (the build makes build/share/vevo), so no path of the
// build machine is compiled in.
DataFolderSearch FindDataFolder(const char* dataDirVariable,
                                const std::filesystem::path& programFolder);

// The search from this process's environment and executable; in the browser
// build, the packed file system's /assets.
DataFolderSearch FindDataFolder();

// One line naming where the search looked, for the player.
std::string DataFolderMissing(const DataFolderSearch& search);

}  // namespace app
