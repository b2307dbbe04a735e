/*
 * Gives each SDL object kept by the backend a unique_ptr that frees it with the matching SDL call.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::desktop {

// Owning pointers for the SDL objects the desktop backend keeps.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    // SDL frees a renderer's textures along with it, so every TexturePtr has to be released before
    // its RendererPtr.
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    // Fonts have to be closed before TTF_Quit is called.
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace engine::desktop
