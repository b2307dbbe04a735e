#include "engine/backend/desktop/picture_source.h"

#include <SDL_image.h>

#include "engine/backend/desktop/raster_bands.h"
#include "engine/backend/desktop/raster_disk_cache.h"
#include "engine/backend/desktop/svg_part.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace engine::desktop {
namespace {

int KeepOpen(SDL_RWops*) {
    return 0;
}

bool TransparentLine(const SDL_Surface& surface, bool column) {
    const int count = column ? surface.h : surface.w;
    for (int i = 0; i < count; ++i) {
        int x = column ? surface.w - 1 : i, y = column ? i : surface.h - 1;
        const auto* pixel = reinterpret_cast<const Uint32*>(
                                static_cast<const Uint8*>(surface.pixels) + y * surface.pitch) +
                            x;
        if ((*pixel & surface.format->Amask) != 0) return false;
    }
    return true;
}

// The top left `width` x `height` pixels (all, when it is no larger).
SurfacePtr CutTo(SurfacePtr surface, int width, int height) {
    if (!surface) return surface;
    int w = std::min(surface->w, std::max(1, width)), h = std::min(surface->h, std::max(1, height));
    if (w == surface->w && h == surface->h) return surface;
    SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format));
    if (!cut) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_Rect part{0, 0, w, h};
    if (SDL_BlitSurface(surface.get(), &part, cut.get(), nullptr) != 0) return surface;
    return cut;
}

// The rasteriser sizes its output by rounding up the scaled picture, and a
// scale such as 214 / 100 lands a hair over a whole number: one column or row
// more, empty. Cut, a picture asked at its own shape fills the asked size
// exactly (a background is then copied pixel for pixel and opaque); any
// empty last line goes, which moves the picture's box by less than a pixel.
SurfacePtr TrimEmptyEdges(SurfacePtr surface, int width, int height) {
    if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Amask == 0)
        return surface;
    int w = std::min(surface->w, std::max(1, width)), h = std::min(surface->h, std::max(1, height));
    if (w == surface->w && w > 1 && TransparentLine(*surface, true)) --w;
    if (h == surface->h && h > 1 && TransparentLine(*surface, false)) --h;
    return CutTo(std::move(surface), w, h);
}

}  // namespace

std::optional<PictureSource> PictureSource::Find(const std::filesystem::path& root,
                                                 std::string_view id, std::string& whyUnusable) {
    std::error_code error;
    whyUnusable.clear();
    for (auto [kind, extension] : {std::pair{Kind::Svg, ".svg"}, std::pair{Kind::Png, ".png"}}) {
        std::filesystem::path path = root / (std::string(id) + extension);
        if (!std::filesystem::is_regular_file(path, error)) continue;
        PictureSource source(kind, path);
        std::string why = kind == Kind::Svg ? source.ReadSvgText() : source.CheckPngHeader();
        if (why.empty()) return source;
        // The SVG is what is drawn when both exist, so its fault is the one told.
        if (whyUnusable.empty()) whyUnusable = path.string() + ": " + why;
    }
    return std::nullopt;
}

std::string PictureSource::ReadSvgText() {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(mPath, error);
    if (error) return error.message();
    if (bytes > kMostSvgBytes)
        return std::to_string(bytes) + " bytes, more than the " + std::to_string(kMostSvgBytes) +
               " a picture may have";
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return std::strerror(errno);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return "read error";
    mSvgText = text.str();
    mSvgHash = RasterDiskCache::Hash(mSvgText);
    return {};
}

// Only the sides are looked at here; the decoder judges the rest.
std::string PictureSource::CheckPngHeader() const {
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return std::strerror(errno);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header)) return {};  // the decoder says
    auto side = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    const std::uint32_t width = side(16), height = side(20);
    if (width > kMostPngSide || height > kMostPngSide)
        return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
               std::to_string(kMostPngSide) + " a side may have";
    return {};
}

SurfacePtr PictureSource::Load(int width, int height, const RasterDiskCache* disk) const {
    if (mKind == Kind::Png) return SurfacePtr(IMG_Load(mPath.string().c_str()));
    if (SurfacePtr kept = ReadKept(mSvgHash, width, height, disk)) return kept;
    SurfacePtr surface;
    const int bands = RasterBandCount(width, height, std::thread::hardware_concurrency());
    if (bands > 1 && CanCut(width, height)) {
        surface = RasteriseInBands({0, 0, width, height}, bands, [&](SDL_Rect band) {
            return RasterisePart(width, height, band);
        });
        // The whole raster would lose an empty last line (see TrimEmptyEdges):
        // such a picture is made whole, so its size stays what it was.
        if (surface && (TransparentLine(*surface, true) || TransparentLine(*surface, false)))
            surface.reset();
    }
    if (!surface) surface = Rasterise(mSvgText, width, height, true);
    if (surface && disk) disk->Write(mSvgHash, width, height, *surface);
    return surface;
}

bool PictureSource::CanCut(int wholeWidth, int wholeHeight) const {
    return mKind == Kind::Svg &&
           SvgPart(mSvgText, wholeWidth, wholeHeight, {0, 0, wholeWidth, wholeHeight});
}

SurfacePtr PictureSource::LoadPart(int wholeWidth, int wholeHeight, SDL_Rect part,
                                   const RasterDiskCache* disk) const {
    std::optional<std::string> text;
    if (mKind == Kind::Svg) text = SvgPart(mSvgText, wholeWidth, wholeHeight, part);
    if (!text) {
        SDL_SetError("the picture cannot be rasterised in parts");
        return nullptr;
    }
    const std::uint64_t hash = RasterDiskCache::Hash(*text);
    if (SurfacePtr kept = ReadKept(hash, part.w, part.h, disk)) return kept;
    const int bands = RasterBandCount(part.w, part.h, std::thread::hardware_concurrency());
    SurfacePtr surface =
        bands > 1 ? RasteriseInBands(
                        part, bands,
                        [&](SDL_Rect band) { return RasterisePart(wholeWidth, wholeHeight, band); })
                  : Rasterise(*text, part.w, part.h, false);
    if (surface && disk) disk->Write(hash, part.w, part.h, *surface);
    return surface;
}

SurfacePtr PictureSource::RasterisePart(int wholeWidth, int wholeHeight, SDL_Rect part) const {
    std::optional<std::string> text = SvgPart(mSvgText, wholeWidth, wholeHeight, part);
    if (!text) return nullptr;
    return Rasterise(*text, part.w, part.h, false);
}

SurfacePtr PictureSource::ReadKept(std::uint64_t hash, int width, int height,
                                   const RasterDiskCache* disk) {
    if (!disk || !disk->enabled()) return nullptr;
    return disk->Read(hash, width, height);
}

SurfacePtr PictureSource::Rasterise(std::string_view text, int width, int height, bool trim) {
    SDL_RWops* data = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!data) return nullptr;
    // SDL_image closes the stream on some paths and not on others; a close
    // that does nothing lets this function free it exactly once.
    data->close = &KeepOpen;
    SurfacePtr surface;
    // Checked first: the rasteriser leaks a little on text that is no SVG.
    if (IMG_isSVG(data)) {
        surface.reset(IMG_LoadSizedSVG_RW(data, width, height));
        // A part is cut exactly to its size; a whole picture loses only an
        // empty last line.
        surface = trim ? TrimEmptyEdges(std::move(surface), width, height)
                       : CutTo(std::move(surface), width, height);
    } else {
        SDL_SetError("not an SVG document");
    }
    SDL_FreeRW(data);
    return surface;
}

}  // namespace engine::desktop
