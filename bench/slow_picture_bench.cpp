// Frames while a picture takes long to rasterise: offscreen, a 1920 x 1080
// SVG of one path with N criss-crossing segments (30,000 unless told) is drawn
// every frame beside a few of the game's own pictures, as a slow background
// would be. Prints the frame times (min / median / max, and how many took
// over 100 ms), whether the slow picture came or was given up, and after how
// long. A timing program, not a test: it asserts nothing.
//
//   slow_picture_bench [--segments N] [--seconds S]
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/desktop/desktop_options.h"
#include "engine/backend/desktop/desktop_window.h"
#include "engine/backend/desktop/picture_cache.h"
#include "engine/log/log.h"
#include "tests/engine/desktop/tangled_svg.h"

namespace {

using Clock = std::chrono::steady_clock;

void WriteTangle(const std::filesystem::path& file, int segments) {
    std::ofstream(file) << engine::testing::TangledSvg(segments);
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
    int segments = 30000;
    double seconds = 8;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view flag = argv[i];
        if (flag == "--segments") segments = std::atoi(argv[i + 1]);
        if (flag == "--seconds") seconds = std::atof(argv[i + 1]);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vevo-slow-picture-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    WriteTangle(root / "tangle.svg", segments);
    for (const char* id : {"nubo", "button_play", "logo"}) {
        std::error_code ignored;
        std::filesystem::copy_file(
            std::filesystem::path(VEVO_PICTURES_DIR) / "main_menu" / (std::string(id) + ".svg"),
            root / (std::string(id) + ".svg"), ignored);
    }
    engine::DesktopOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    auto window = engine::desktop::DesktopWindow::Open(options);
    if (!window) return 1;
    SDL_Renderer* renderer = window->renderer();
    engine::LogCapture log(/*quiet=*/false);
    engine::desktop::PictureCache pictures(renderer, root, {});

    std::vector<double> frames;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    std::string outcome = "still rasterising";
    while (Ms(Clock::now() - start) < seconds * 1000) {
        pictures.BeginFrame();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        auto tangle = pictures.Get("tangle", {1280, 720});
        if (tangle.texture) SDL_RenderCopy(renderer, tangle.texture, &tangle.source, nullptr);
        for (const char* id : {"nubo", "button_play", "logo"}) {
            auto picture = pictures.Get(id, {300, 300});
            SDL_Rect where{100, 100, 300, 300};
            if (picture.texture) SDL_RenderCopy(renderer, picture.texture, &picture.source, &where);
        }
        SDL_RenderPresent(renderer);
        SDL_Delay(10);  // about the pace of a 60 Hz game's frame
        const Clock::time_point now = Clock::now();
        frames.push_back(Ms(now - last));
        last = now;
        if (tangle.placeholder) {
            outcome = "drawn as damaged (given up or refused) after " +
                      std::to_string(static_cast<long>(Ms(now - start))) + " ms";
            break;
        }
        if (tangle.texture) {
            outcome = "drawn after " + std::to_string(static_cast<long>(Ms(now - start))) + " ms";
            break;
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const long over =
        std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 100; });
    std::printf(
        "segments=%d frames=%zu frame_ms min=%.1f median=%.1f max=%.1f over_100ms=%ld "
        "first_frame_ms=%.1f tangle: %s\n",
        segments, frames.size(), sorted.front(), sorted[sorted.size() / 2], sorted.back(), over,
        frames.front(), outcome.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    // The given-up raster's thread is still busy: leave without waiting on it.
    std::fflush(stdout);
    std::_Exit(0);
}
