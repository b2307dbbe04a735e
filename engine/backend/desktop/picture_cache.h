#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/desktop/picture_source.h"
#include "engine/backend/desktop/sdl_handles.h"
#include "engine/math/vec.h"

namespace engine::desktop {

// Textures of pictures, by picture id ("main_menu/nubo": a path under the
// assets root without extension) and raster size. SVGs are rasterised at the
// size they are drawn (in steps, see RasterSize), so a resized window or a
// scaled sprite stays sharp; PNGs are decoded once. The least recently drawn
// textures go once the byte budget is passed. A picture that is missing or
// unreadable logs one warning and draws as the placeholder checker.
class PictureCache {
  public:
    PictureCache(SDL_Renderer* renderer, std::filesystem::path root, std::size_t byteBudget);

    // Forgets every picture: later draws look in the new folder.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return mRoot; }

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool placeholder = false;
    };
    // The texture for `id` drawn at `drawnPixels` (width, height; negative
    // values count as their size).
    Texture Get(std::string_view id, Vec2 drawnPixels);

    // Marks the start of a frame, for the least-recently-drawn order.
    void BeginFrame() { ++mFrame; }
    void Clear();

    std::size_t bytes() const { return mBytes; }
    std::size_t textureCount() const;
    // How many times a file was decoded or rasterised (tests, benchmark).
    long rasterisations() const { return mRasterisations; }

  private:
    struct Raster {
        int width = 0, height = 0;  // the size asked for; 0 x 0 for a PNG
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Picture {
        std::optional<PictureSource> source;  // empty: missing or unreadable
        std::vector<Raster> rasters;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    Picture& Lookup(std::string_view id);
    Raster* FindRaster(Picture& picture, int width, int height);
    Raster* Rasterise(std::string_view id, Picture& picture, int width, int height);
    // Drops the least recently drawn rasters until `bytes` more fit the budget.
    void MakeRoomFor(std::size_t bytes);
    Texture Placeholder() const { return {mPlaceholder.get(), true}; }

    SDL_Renderer* mRenderer;
    std::filesystem::path mRoot;
    std::size_t mBudget;
    int mMaxTextureSide = 4096;
    TexturePtr mPlaceholder;
    std::unordered_map<std::string, Picture, StringHash, std::equal_to<>> mPictures;
    std::size_t mBytes = 0;
    std::uint64_t mFrame = 1;
    long mRasterisations = 0;
};

}  // namespace engine::desktop
