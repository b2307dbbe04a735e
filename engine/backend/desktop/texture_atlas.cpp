/*
 * Packs small pictures into large shared textures. Insert brings a picture to RGBA32, tries the
 * pages in order and adds one if none has room; Place reserves a block on a shelf and Upload fills
 * it with the picture and its border. Space is not taken back picture by picture: ClearPage
 * empties a whole page, and ReleasePage drops its texture as well, which the next Insert to land
 * there makes again.
 */
#include "engine/backend/desktop/texture_atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::desktop {
namespace {

constexpr int kLargestSide = 512;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int maxPages)
    : mRenderer(renderer), mMaxPages(maxPages) {}

bool TextureAtlas::Fits(int width, int height) {
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

std::optional<AtlasSlot> TextureAtlas::Insert(SDL_Surface* picture) {
    if (!picture || !Fits(picture->w, picture->h)) return std::nullopt;
    SurfacePtr converted;
    // Upload reads four bytes per pixel, so other formats are converted first; converted owns that
    // copy until Insert returns.
    if (picture->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return std::nullopt;
        picture = converted.get();
    }
    // One pixel of border all round.
    int width = picture->w + 2, height = picture->h + 2;
    int page = -1;
    std::optional<SDL_Point> at;
    // Stops at the first page with room, leaving page at its index. A released page counts as
    // empty and is tried like the rest.
    for (int i = 0; i < pageCount() && !at; ++i) {
        at = Place(mPages[i], width, height);
        page = i;
    }
    if (!at) {
        if (!AddPage()) return std::nullopt;
        page = pageCount() - 1;
        // A fresh page takes any block: the largest picture needs 514 x 514 of 2048 x 2048.
        at = Place(mPages[page], width, height);
    }
    if (at && !mPages[page].texture) mPages[page].texture = MakePageTexture();
    if (!at || !mPages[page].texture || !Upload(mPages[page].texture.get(), *at, picture))
        return std::nullopt;
    return AtlasSlot{page, {at->x + 1, at->y + 1, picture->w, picture->h}};
}

bool TextureAtlas::Upload(SDL_Texture* texture, SDL_Point at, SDL_Surface* picture) {
    const int w = picture->w, h = picture->h, pitch = picture->pitch;
    const auto* pixels = static_cast<const std::uint8_t*>(picture->pixels);
    auto pixel = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, pixels + y * pitch + x * 4, 4);
        return value;
    };
    // The picture, then its border: the edge columns straight from it (one
    // pixel per row), the edge rows with their corners from a small buffer.
    SDL_Rect inside{at.x + 1, at.y + 1, w, h};
    // With a width of 1 and the picture's own pitch, each row gives just its first pixel, so the
    // columns need no buffer.
    SDL_Rect left{at.x, at.y + 1, 1, h}, right{at.x + w + 1, at.y + 1, 1, h};
    bool ok = SDL_UpdateTexture(texture, &inside, pixels, pitch) == 0 &&
              SDL_UpdateTexture(texture, &left, pixels, pitch) == 0 &&
              SDL_UpdateTexture(texture, &right, pixels + (w - 1) * 4, pitch) == 0;
    for (int edge : {0, 1}) {
        int y = edge ? h - 1 : 0;
        // mRow holds the whole edge row with its end pixels doubled: A B C becomes A A B C C.
        mRow.resize(static_cast<std::size_t>(w) + 2);
        mRow.front() = pixel(0, y);
        mRow.back() = pixel(w - 1, y);
        std::memcpy(mRow.data() + 1, pixels + y * pitch, static_cast<std::size_t>(w) * 4);
        SDL_Rect row{at.x, edge ? at.y + h + 1 : at.y, w + 2, 1};
        ok = ok && SDL_UpdateTexture(texture, &row, mRow.data(), (w + 2) * 4) == 0;
    }
    return ok;
}

void TextureAtlas::ClearPage(int page) {
    mPages[page].shelves.clear();
    mPages[page].bottom = 0;
}

void TextureAtlas::ReleasePage(int page) {
    ClearPage(page);
    mPages[page].texture.reset();
}

int TextureAtlas::livePages() const {
    return static_cast<int>(std::count_if(
        mPages.begin(), mPages.end(), [](const Page& page) { return page.texture != nullptr; }));
}

std::optional<SDL_Point> TextureAtlas::Place(Page& page, int width, int height) {
    // The lowest shelf that takes the height without wasting half of it.
    Shelf* best = nullptr;
    // A block 34 high accepts shelves from 34 to 53 high (34 * 3 / 2 + 2) and takes the lowest
    // with enough width left.
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= height && shelf.height <= height * 3 / 2 + 2 &&
            shelf.used + width <= kPageSide && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        // A new shelf is exactly as high as the block that opens it, so the page must have that
        // much height left.
        if (page.bottom + height > kPageSide) return std::nullopt;
        page.shelves.push_back({page.bottom, height, 0});
        page.bottom += height;
        best = &page.shelves.back();
    }
    SDL_Point at{best->used, best->top};
    best->used += width;
    return at;
}

bool TextureAtlas::AddPage() {
    if (pageCount() >= mMaxPages) return false;
    TexturePtr texture = MakePageTexture();
    if (!texture) return false;
    mPages.push_back({std::move(texture), {}, 0});
    return true;
}

TexturePtr TextureAtlas::MakePageTexture() const {
    TexturePtr texture(SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine::desktop
