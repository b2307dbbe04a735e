// What one display's worth of pixels costs the renderer, beside the blank
// frame (cleared and presented) that screen_draw_bench takes as its floor:
// an opaque fill, an opaque texture copy pixel for pixel (as the still
// composite is drawn) and a blended one, each over the whole display, each
// frame waited for until drawn. Processor time per frame, min/median/max
// over the runs, and each one's ratio to the blank frame of the same run.
//
//   display_copy_bench [--size WxH] [--runs N] [--frames N]
//
// Offscreen, SDL picks a GL renderer, which Mesa rasterises on the processor;
// SDL_RENDER_DRIVER=software measures SDL's own software renderer instead.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/process_usage.h"

namespace {

using Finish = void (*)();

struct Figures {
    std::vector<double> ms, ratio;
};

std::string Stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f/%.2f/%.2f", values.front(),
                  values[(values.size() - 1) / 2], values.back());
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920, height = 1080, runs = 5, frames = 120;
    for (int i = 1; i < argc; ++i) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--size") && more &&
            std::sscanf(argv[++i], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        } else if (!std::strcmp(argv[i], "--runs") && more) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--frames") && more) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: display_copy_bench [--size WxH] [--runs N] [--frames N]\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // As the game does offscreen: a software frame is not shown through a
    // second, GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("display copy", 0, 0, width, height, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool gl = std::strncmp(info.name, "opengl", 6) == 0;
    auto finish = gl ? reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish")) : nullptr;

    // A target texture like the composite, filled once.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return 1;
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 200, 120, 60, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_Rect whole{0, 0, width, height};

    const char* names[] = {"blank", "opaque fill", "opaque copy", "blended copy"};
    auto frame = [&](int kind) {
        SDL_SetRenderDrawColor(renderer, 250, 237, 217, 255);
        SDL_RenderClear(renderer);
        if (kind == 1) {
            SDL_SetRenderDrawColor(renderer, 40, 80, 120, 255);
            SDL_RenderFillRect(renderer, &whole);
        } else if (kind >= 2) {
            SDL_SetTextureBlendMode(texture, kind == 2 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(texture, kind == 2 ? 255 : 200);
            SDL_RenderCopy(renderer, texture, &whole, &whole);
        }
        SDL_RenderPresent(renderer);
        if (finish) finish();
    };
    Figures figures[4];
    for (int run = 0; run < runs; ++run) {
        double blank = 0;
        for (int kind = 0; kind < 4; ++kind) {
            for (int i = 0; i < 10; ++i)
                frame(kind);
            double start = bench::ProcessorSeconds();
            for (int i = 0; i < frames; ++i)
                frame(kind);
            double ms = (bench::ProcessorSeconds() - start) * 1000 / frames;
            if (kind == 0) blank = ms;
            figures[kind].ms.push_back(ms);
            figures[kind].ratio.push_back(blank > 0 ? ms / blank : 0);
        }
    }
    std::printf(
        "%s %dx%d, %d runs of %d frames: cpu ms per frame (x blank of the same run), "
        "min/median/max\n",
        info.name, width, height, runs, frames);
    for (int kind = 0; kind < 4; ++kind)
        std::printf("  %-13s %s ms (x%s)\n", names[kind], Stats(figures[kind].ms).c_str(),
                    Stats(figures[kind].ratio).c_str());
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
