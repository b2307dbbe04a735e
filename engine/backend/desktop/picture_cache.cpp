#include "engine/backend/desktop/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backend/desktop/raster_size.h"
#include "engine/backend/desktop/solid_textures.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

constexpr int kLargestRaster = 4096;

int MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return kLargestRaster;
    int side = kLargestRaster;
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    return side;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path root,
                           std::size_t byteBudget)
    : mRenderer(renderer),
      mRoot(std::move(root)),
      mBudget(byteBudget),
      mMaxTextureSide(MaxTextureSide(renderer)),
      mPlaceholder(MakePlaceholderTexture(renderer)) {}

void PictureCache::SetRoot(std::filesystem::path root) {
    Clear();
    mRoot = std::move(root);
}

void PictureCache::Clear() {
    mPictures.clear();
    mBytes = 0;
}

std::size_t PictureCache::textureCount() const {
    std::size_t count = 0;
    for (const auto& [id, picture] : mPictures)
        count += picture.rasters.size();
    return count;
}

PictureCache::Texture PictureCache::Get(std::string_view id, Vec2 drawnPixels) {
    Picture& picture = Lookup(id);
    if (!picture.source) return Placeholder();
    int width = 0, height = 0;
    if (picture.source->kind() == PictureSource::Kind::Svg) {
        width = RasterSize(std::fabs(drawnPixels.x), mMaxTextureSide);
        height = RasterSize(std::fabs(drawnPixels.y), mMaxTextureSide);
    }
    Raster* raster = FindRaster(picture, width, height);
    if (!raster) raster = Rasterise(id, picture, width, height);
    if (!raster) return Placeholder();
    raster->lastUsed = mFrame;
    return {raster->texture.get(), false};
}

PictureCache::Picture& PictureCache::Lookup(std::string_view id) {
    if (auto it = mPictures.find(id); it != mPictures.end()) return it->second;
    Picture picture;
    picture.source = PictureSource::Find(mRoot, id);
    if (!picture.source)
        Log::Warning("Picture '" + std::string(id) + "' not found (no .svg or .png under " +
                     mRoot.string() + ")");
    return mPictures.emplace(std::string(id), std::move(picture)).first->second;
}

PictureCache::Raster* PictureCache::FindRaster(Picture& picture, int width, int height) {
    for (Raster& raster : picture.rasters)
        if (raster.width == width && raster.height == height) return &raster;
    return nullptr;
}

PictureCache::Raster* PictureCache::Rasterise(std::string_view id, Picture& picture, int width,
                                              int height) {
    ++mRasterisations;
    SurfacePtr surface = picture.source->Load(width, height);
    TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(mRenderer, surface.get()));
    if (!texture) {
        Log::Warning("Picture '" + std::string(id) + "' cannot be read (" +
                     picture.source->path().string() + ": " + SDL_GetError() + ")");
        for (const Raster& raster : picture.rasters)
            mBytes -= raster.bytes;
        picture.rasters.clear();
        picture.source.reset();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    std::size_t bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
    MakeRoomFor(bytes);
    mBytes += bytes;
    picture.rasters.push_back({width, height, std::move(texture), bytes, mFrame});
    return &picture.rasters.back();
}

void PictureCache::MakeRoomFor(std::size_t bytes) {
    while (mBytes + bytes > mBudget) {
        std::vector<Raster>* oldestList = nullptr;
        std::size_t oldestIndex = 0;
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        for (auto& [id, picture] : mPictures)
            for (std::size_t i = 0; i < picture.rasters.size(); ++i)
                if (picture.rasters[i].lastUsed < oldest) {
                    oldest = picture.rasters[i].lastUsed;
                    oldestList = &picture.rasters;
                    oldestIndex = i;
                }
        if (!oldestList) return;
        mBytes -= (*oldestList)[oldestIndex].bytes;
        oldestList->erase(oldestList->begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace engine::desktop
