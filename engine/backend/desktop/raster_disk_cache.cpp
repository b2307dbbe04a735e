/*
 * Keeps rasterised pictures as raw files, one for each content hash and asked size. Read tests the
 * header against the asked size and the file's length, then the pixels against the checksum, and
 * answers null on a failure so the caller rasterises instead. Write lays down the same header and
 * unpadded RGBA32 rows in a side file and renames it over the final name, so the two need no lock
 * between them. The bytes written go into a counter that copies of the cache share, and the folder
 * trimmer starts its runs by it.
 */
#include "engine/backend/desktop/raster_disk_cache.h"

#include "engine/backend/desktop/raster_folder_budget.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/app_services/user_folders.h"
#include "engine/backend/desktop/raster_file_check.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

// A raw file: RasterFileHeader, then the rows of RGBA32 pixels.
constexpr std::uint32_t kLargestSide = 16384;

std::string FileName(const std::filesystem::path& file) {
    return file.filename().string();
}

}  // namespace

std::uint64_t RasterDiskCache::Hash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // The loop variable is unsigned because a plain char may be signed: a byte of 0x80 or more
    // would then be sign-extended and flip the hash's upper bits too.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::filesystem::path RasterDiskCache::DefaultFolder() {
    UserFolder cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    // An empty path must stay empty, which turns the cache off; appending to it would give a
    // relative folder under the working directory.
    if (cache.path.empty()) return {};
    return cache.path / "vevo" / "pictures";
}

std::filesystem::path RasterDiskCache::FileFor(std::uint64_t contentHash, int width,
                                               int height) const {
    // Hash 0x1f at 640 x 360 gives "000000000000001f-640x360.raster". The longest name, with two
    // 11-character ints, is 47 characters, so 64 is enough. The trimmer finds kept files by this
    // extension.
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster",
                  static_cast<unsigned long long>(contentHash), width, height);
    return mFolder / name;
}

SurfacePtr RasterDiskCache::Read(std::uint64_t contentHash, int width, int height) const {
    if (!enabled()) return nullptr;
    const std::filesystem::path file = FileFor(contentHash, width, height);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not kept yet
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, error);
    RasterFileHeader header{};
    if (error || !in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        ReportDamaged(file, "shorter than its header");
        return nullptr;
    }
    // This runs before the surface is made, so the sides that size the allocation already fit the
    // asked size and the file's real length.
    if (std::string why = CheckRasterHeader(header, width, height, fileBytes); !why.empty()) {
        ReportDamaged(file, why);
        return nullptr;
    }
    // A file past this limit is passed over without a report, since its header agrees with its
    // length. At the limit a row is 65,536 bytes and the whole picture 1 GiB.
    if (header.width > kLargestSide || header.height > kLargestSide) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                      static_cast<int>(header.height), 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const std::size_t row = std::size_t{header.width} * 4;
    // Rows are read into one run of bytes when the surface has no padding,
    // which is the usual case; the checksum runs over the file's bytes.
    std::vector<char> packed;
    // SDL may pad rows, making the pitch larger than the row. The file has no padding, so a padded
    // surface is filled through `packed` and copied row by row once the checksum has passed.
    const bool tight = static_cast<std::size_t>(surface->pitch) == row;
    char* bytes = static_cast<char*>(surface->pixels);
    if (!tight) {
        packed.resize(row * header.height);
        bytes = packed.data();
    }
    if (!in.read(bytes, static_cast<std::streamsize>(row * header.height))) {
        ReportDamaged(file, "cut short");
        return nullptr;
    }
    if (RasterChecksum(header.width, header.height, bytes, row * header.height) !=
        header.checksum) {
        ReportDamaged(file, "its pixels do not match their checksum");
        return nullptr;
    }
    if (!tight)
        for (std::uint32_t y = 0; y < header.height; ++y)
            std::memcpy(static_cast<char*>(surface->pixels) + std::size_t{y} * surface->pitch,
                        packed.data() + y * row, row);
    // Marked only after the checks pass, so a damaged file keeps its old time and its earlier
    // place in the trimming order.
    MarkRasterUsed(file);
    return surface;
}

// The damaged file is left where it is; a later Write for the same hash and size renames a new one
// over it.
void RasterDiskCache::ReportDamaged(const std::filesystem::path& file, const std::string& why) {
    Log::Info("Kept raster " + FileName(file) + " is damaged (" + why +
              "); the picture is rasterised afresh");
}

void RasterDiskCache::Write(std::uint64_t contentHash, int width, int height,
                            SDL_Surface& surface) const {
    if (!enabled()) return;
    SurfacePtr converted;
    // Points either at the caller's surface or at the one `converted` owns, so `converted` has to
    // live until the pixels are written.
    SDL_Surface* pixels = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return;
        pixels = converted.get();
    }
    std::error_code error;
    // The result is not tested here: if the folder could not be made, opening the side file fails
    // and the stream test below ends the write.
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
    // The whole name ends like ".raster.4321-77.part". Its extension is ".part", so the trimmer
    // does not count it as a kept raster, and removes it if it is left behind.
    aside += ".part";
    const std::size_t row = static_cast<std::size_t>(pixels->w) * 4;
    const std::size_t pixelBytes = row * static_cast<std::size_t>(pixels->h);
    {
        // Rows are written in one run when the surface has no padding (the
        // usual case), so a write costs no second copy of the pixels.
        std::vector<char> packed;
        const char* bytes = static_cast<const char*>(pixels->pixels);
        if (static_cast<std::size_t>(pixels->pitch) != row) {
            packed.resize(pixelBytes);
            for (int y = 0; y < pixels->h; ++y)
                std::memcpy(packed.data() + static_cast<std::size_t>(y) * row,
                            bytes + static_cast<std::size_t>(y) * pixels->pitch, row);
            bytes = packed.data();
        }
        RasterFileHeader header{};
        std::memcpy(header.magic, kRasterFileMagic, sizeof header.magic);
        // Both pairs of sides are stored because the raster may differ from the size asked for,
        // while Read is given only the asked size to compare with.
        header.askedWidth = static_cast<std::uint32_t>(width);
        header.askedHeight = static_cast<std::uint32_t>(height);
        header.width = static_cast<std::uint32_t>(pixels->w);
        header.height = static_cast<std::uint32_t>(pixels->h);
        // Summed over the unpadded rows, the same run of bytes Read sums; including padding would
        // make the two sums differ.
        header.checksum = RasterChecksum(header.width, header.height, bytes, pixelBytes);
        // The stream lives in this block so that it is closed before the rename below.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(bytes, static_cast<std::streamsize>(pixelBytes));
        if (!out) {
            out.close();
            std::filesystem::remove(aside, error);
            return;
        }
    }
    // The rename replaces a file of the same name in one step; a reader that already has the old
    // one open goes on reading the old bytes.
    std::filesystem::rename(aside, file, error);
    if (error) {
        std::filesystem::remove(aside, error);
        return;
    }
    // Counted only once the file is in place. Replacing a file counts in full although the folder
    // hardly grows, so the count can run ahead of the real growth and start a trim early. Relaxed
    // order is enough because no other data is published through it.
    mWritten->fetch_add(sizeof(RasterFileHeader) + pixelBytes, std::memory_order_relaxed);
}

}  // namespace engine::desktop
