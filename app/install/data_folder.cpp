#include "app/install/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "engine/app_services/program_folder.h"

namespace app {

namespace fs = std::filesystem;

DataFolderSearch FindDataFolder(const char* dataDirVariable, const fs::path& programFolder) {
    DataFolderSearch search;
    auto consider = [&search](const fs::path& folder) {
        fs::path place = folder.lexically_normal();
        search.tried.push_back(place);
        std::error_code ec;
        if (fs::is_directory(place, ec)) search.found = place;
    };
    // A folder the player named is the only one that counts: falling back
    // would hide a typing mistake behind another copy of the data.
    if (dataDirVariable && *dataDirVariable) {
        consider(dataDirVariable);
        return search;
    }
    if (!programFolder.empty()) consider(programFolder / ".." / "share" / "vevo");
    return search;
}

DataFolderSearch FindDataFolder() {
#if defined(__EMSCRIPTEN__)
    // The page packs its data there (web/CMakeLists.txt).
    return {.found = fs::path("/assets"), .tried = {"/assets"}};
#else
    return FindDataFolder(std::getenv("VEVO_DATA_DIR"), engine::ProgramFolder());
#endif
}

std::string DataFolderMissing(const DataFolderSearch& search) {
    std::string places;
    for (const fs::path& place : search.tried)
        places += (places.empty() ? "" : ", ") + place.string();
    if (places.empty()) places = "nowhere (the executable's folder is unknown)";
    return "cannot find the game's data (pictures, sounds, font): looked in " + places +
           "; set VEVO_DATA_DIR to the folder that holds them";
}

}  // namespace app
