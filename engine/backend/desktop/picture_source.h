#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/desktop/sdl_handles.h"

#include <cstdint>

namespace engine::desktop {

class RasterDiskCache;

// The file behind one picture id: an SVG kept as text (rasterised again at each
// new size) or a PNG decoded once at its own size.
class PictureSource {
  public:
    enum class Kind { Svg, Png };

    // Looks for <root>/<id>.svg, then <root>/<id>.png; empty when neither exists.
    static std::optional<PictureSource> Find(const std::filesystem::path& root,
                                             std::string_view id);

    Kind kind() const { return mKind; }
    const std::filesystem::path& path() const { return mPath; }
    // An SVG at (about) this size, keeping its aspect ratio, or the PNG as it
    // is. Null when the file cannot be read; SDL_GetError says why. An SVG's
    // raster is looked for in `disk` first and kept there after.
    SurfacePtr Load(int width, int height, const RasterDiskCache* disk = nullptr) const;

  private:
    PictureSource(Kind kind, std::filesystem::path path) : mKind(kind), mPath(std::move(path)) {}
    bool ReadSvgText();

    Kind mKind;
    std::filesystem::path mPath;
    std::string mSvgText;
    std::uint64_t mSvgHash = 0;
};

}  // namespace engine::desktop
