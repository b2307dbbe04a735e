#include "engine/backend/desktop/picture_source.h"

#include <SDL_image.h>

#include "engine/backend/desktop/raster_disk_cache.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::desktop {
namespace {

int KeepOpen(SDL_RWops*) {
    return 0;
}

}  // namespace

std::optional<PictureSource> PictureSource::Find(const std::filesystem::path& root,
                                                 std::string_view id) {
    std::error_code error;
    for (auto [kind, extension] : {std::pair{Kind::Svg, ".svg"}, std::pair{Kind::Png, ".png"}}) {
        std::filesystem::path path = root / (std::string(id) + extension);
        if (!std::filesystem::is_regular_file(path, error)) continue;
        PictureSource source(kind, path);
        if (kind == Kind::Svg && !source.ReadSvgText()) continue;
        return source;
    }
    return std::nullopt;
}

bool PictureSource::ReadSvgText() {
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    mSvgText = text.str();
    mSvgHash = RasterDiskCache::Hash(mSvgText);
    return true;
}

SurfacePtr PictureSource::Load(int width, int height, const RasterDiskCache* disk) const {
    if (mKind == Kind::Png) return SurfacePtr(IMG_Load(mPath.string().c_str()));
    if (disk && disk->enabled()) {
        if (SurfacePtr kept = disk->Read(mSvgHash, width, height)) return kept;
    }
    SDL_RWops* data = SDL_RWFromConstMem(mSvgText.data(), static_cast<int>(mSvgText.size()));
    if (!data) return nullptr;
    // SDL_image closes the stream on some paths and not on others; a close
    // that does nothing lets this function free it exactly once.
    data->close = &KeepOpen;
    SurfacePtr surface;
    // Checked first: the rasteriser leaks a little on text that is no SVG.
    if (IMG_isSVG(data))
        surface.reset(IMG_LoadSizedSVG_RW(data, width, height));
    else
        SDL_SetError("not an SVG document");
    SDL_FreeRW(data);
    if (surface && disk) disk->Write(mSvgHash, width, height, *surface);
    return surface;
}

}  // namespace engine::desktop
