#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/backend/desktop/sdl_handles.h"

namespace engine::desktop {

// Where a picture lies in an atlas page.
struct AtlasSlot {
    int page = -1;
    SDL_Rect source{};  // the picture's pixels, inside its border
};

// Pages of one texture each, holding many small pictures, so that the
// renderer can draw runs of different pictures in one batch (a GL renderer
// draws a batch per texture). Pictures are packed on shelves; each gets a
// border of its own edge pixels so smooth scaling does not bleed neighbours in.
class TextureAtlas {
  public:
    static constexpr int kPageSide = 2048;
    static constexpr std::size_t kPageBytes = std::size_t{kPageSide} * kPageSide * 4;

    TextureAtlas(SDL_Renderer* renderer, int maxPages);

    // Whether a picture of this size belongs in a page (large ones do not).
    static bool Fits(int width, int height);
    // Copies the picture into a page with room; empty when it does not fit,
    // every page is full (free one with ClearPage) or the copy fails.
    std::optional<AtlasSlot> Insert(SDL_Surface* picture);
    // Forgets every picture of a page; its slots are no longer valid.
    void ClearPage(int page);
    // Clears the page and lets go of its texture's memory too, until a
    // picture is put on it again.
    void ReleasePage(int page);

    SDL_Texture* texture(int page) const { return mPages[page].texture.get(); }
    int pageCount() const { return static_cast<int>(mPages.size()); }
    // The pages that hold a texture.
    int livePages() const;
    int maxPages() const { return mMaxPages; }

  private:
    struct Shelf {
        int top = 0, height = 0, used = 0;
    };
    struct Page {
        TexturePtr texture;
        std::vector<Shelf> shelves;
        int bottom = 0;  // where the next shelf starts
    };

    // Reserves room for a width x height block on the page.
    static std::optional<SDL_Point> Place(Page& page, int width, int height);
    // Uploads an RGBA32 picture and its border to the block at `at`.
    bool Upload(SDL_Texture* texture, SDL_Point at, SDL_Surface* picture);
    bool AddPage();
    TexturePtr MakePageTexture() const;

    SDL_Renderer* mRenderer;
    int mMaxPages;
    std::vector<Page> mPages;
    std::vector<std::uint32_t> mRow;  // a border row, reused
};

}  // namespace engine::desktop
