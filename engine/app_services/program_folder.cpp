#include "engine/app_services/program_folder.h"

#include <SDL.h>

#include <system_error>

namespace engine {

std::filesystem::path ProgramFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder(base);
        SDL_free(base);
        // SDL ends the path with a separator; the folder itself is wanted.
        return folder.parent_path();
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine
