#include "engine/backend/desktop/solid_textures.h"

#include <array>
#include <cstdint>

namespace engine::desktop {
namespace {

template <std::size_t N>
TexturePtr MakeTexture(SDL_Renderer* renderer, int side, const std::array<std::uint32_t, N>& rgba) {
    TexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, rgba.data(),
                      side * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

// RGBA32 is byte order R, G, B, A; on a little-endian machine that reads as
// 0xAABBGGRR in one word, so build the words from bytes.
constexpr std::uint32_t Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        return std::uint32_t{a} << 24 | std::uint32_t{b} << 16 | std::uint32_t{g} << 8 | r;
    else
        return std::uint32_t{r} << 24 | std::uint32_t{g} << 16 | std::uint32_t{b} << 8 | a;
}

}  // namespace

TexturePtr MakePlaceholderTexture(SDL_Renderer* renderer) {
    constexpr int kSide = 8;
    std::array<std::uint32_t, kSide * kSide> pixels{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[y * kSide + x] = (x + y) % 2 ? Pixel(0, 0, 0, 255) : Pixel(255, 0, 255, 255);
    return MakeTexture(renderer, kSide, pixels);
}

}  // namespace engine::desktop
