#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <cstdint>

#include "engine/backend/desktop/sdl_handles.h"

namespace engine::desktop {

class RasterDiskCache;

// The file behind one picture id: an SVG kept as text (rasterised again at each
// new size) or a PNG decoded once at its own size.
class PictureSource {
  public:
    enum class Kind { Svg, Png };

    // Pictures beyond these are refused as damaged: an SVG's text (the
    // game's largest is about 50 kB; the rasteriser's time grows much faster
    // than the text) and a PNG's sides.
    static constexpr std::uintmax_t kMostSvgBytes = std::uintmax_t{512} << 10;
    static constexpr std::uint32_t kMostPngSide = 8192;

    // Looks for <root>/<id>.svg, then <root>/<id>.png. Empty when neither
    // exists, or when the one found cannot be used: then `whyUnusable` says
    // why ("<path>: Permission denied").
    static std::optional<PictureSource> Find(const std::filesystem::path& root, std::string_view id,
                                             std::string& whyUnusable);

    Kind kind() const { return mKind; }
    const std::filesystem::path& path() const { return mPath; }
    // An SVG at (about) this size, keeping its aspect ratio, or the PNG as it
    // is. Null when the file cannot be read; SDL_GetError says why. An SVG's
    // raster is looked for in `disk` first and kept there after.
    SurfacePtr Load(int width, int height, const RasterDiskCache* disk = nullptr) const;
    // Only `part` of the SVG's raster at wholeWidth x wholeHeight, as Load
    // would make it; null when the SVG cannot be cut so (see SvgPart).
    SurfacePtr LoadPart(int wholeWidth, int wholeHeight, SDL_Rect part,
                        const RasterDiskCache* disk = nullptr) const;
    // Whether LoadPart can cut this picture's raster at that size.
    bool CanCut(int wholeWidth, int wholeHeight) const;

  private:
    PictureSource(Kind kind, std::filesystem::path path) : mKind(kind), mPath(std::move(path)) {}
    // Empty when the file is fit to use, else why not.
    std::string ReadSvgText();
    std::string CheckPngHeader() const;
    // A large raster is made in bands side by side (see RasteriseInBands).
    SurfacePtr RasterisePart(int wholeWidth, int wholeHeight, SDL_Rect part) const;
    static SurfacePtr ReadKept(std::uint64_t hash, int width, int height,
                               const RasterDiskCache* disk);
    static SurfacePtr Rasterise(std::string_view text, int width, int height, bool trim);

    Kind mKind;
    std::filesystem::path mPath;
    std::string mSvgText;
    std::uint64_t mSvgHash = 0;
};

}  // namespace engine::desktop
