#include "engine/backend/desktop/raster_disk_cache.h"

#include "engine/backend/desktop/raster_folder_budget.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::desktop {
namespace {

// A raw file: this header, then the rows of RGBA32 pixels.
constexpr std::array<char, 8> kMagic{'V', 'E', 'V', 'O', 'R', 'A', 'S', '1'};
struct Header {
    std::array<char, 8> magic;
    std::uint32_t width, height;
};
constexpr std::uint32_t kLargestSide = 16384;

}  // namespace

std::uint64_t RasterDiskCache::Hash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::filesystem::path RasterDiskCache::DefaultFolder() {
    const char* xdg = getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "vevo" / "pictures";
    const char* home = getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "vevo" / "pictures";
    return {};
}

std::filesystem::path RasterDiskCache::FileFor(std::uint64_t contentHash, int width,
                                               int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster",
                  static_cast<unsigned long long>(contentHash), width, height);
    return mFolder / name;
}

SurfacePtr RasterDiskCache::Read(std::uint64_t contentHash, int width, int height) const {
    if (!enabled()) return nullptr;
    std::ifstream in(FileFor(contentHash, width, height), std::ios::binary);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    if (header.magic != kMagic || header.width == 0 || header.height == 0 ||
        header.width > kLargestSide || header.height > kLargestSide)
        return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                      static_cast<int>(header.height), 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const std::size_t row = std::size_t{header.width} * 4;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        char* pixels = static_cast<char*>(surface->pixels) + std::size_t{y} * surface->pitch;
        if (!in.read(pixels, static_cast<std::streamsize>(row))) return nullptr;  // cut short
    }
    MarkRasterUsed(FileFor(contentHash, width, height));
    return surface;
}

void RasterDiskCache::Write(std::uint64_t contentHash, int width, int height,
                            SDL_Surface& surface) const {
    if (!enabled()) return;
    SurfacePtr converted;
    SDL_Surface* pixels = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return;
        pixels = converted.get();
    }
    std::error_code error;
    std::filesystem::create_directories(mFolder, error);
    std::filesystem::path file = FileFor(contentHash, width, height);
    // Written aside and renamed, so a reader never sees half a file; the
    // thread and process in the name keep two writers apart.
    std::filesystem::path aside = file;
    // Appended piece by piece: g++ 12 warns falsely about "literal" + std::string.
    aside += ".";
    aside += std::to_string(getpid());
    aside += "-";
    aside += std::to_string(SDL_ThreadID());
    aside += ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        Header header{kMagic, static_cast<std::uint32_t>(pixels->w),
                      static_cast<std::uint32_t>(pixels->h)};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        const std::size_t row = static_cast<std::size_t>(pixels->w) * 4;
        for (int y = 0; y < pixels->h; ++y)
            out.write(static_cast<const char*>(pixels->pixels) +
                          static_cast<std::size_t>(y) * pixels->pitch,
                      static_cast<std::streamsize>(row));
        if (!out) {
            out.close();
            std::filesystem::remove(aside, error);
            return;
        }
    }
    std::filesystem::rename(aside, file, error);
    if (error) std::filesystem::remove(aside, error);
}

}  // namespace engine::desktop
