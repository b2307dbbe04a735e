#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class Mixer;

// How the desktop backend opens its window, finds its pictures and font, and
// feeds its sound.
struct DesktopOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string title = "vevo";
    // Pictures are found as <assetsRoot>/<id>.svg, then <assetsRoot>/<id>.png.
    std::filesystem::path assetsRoot = "assets";
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool vsync = true;
    // A longer real step (a stall, a dragged window) is cut to this.
    double maxFrameStep = 0.1;
    // Without a verified vsync (offscreen included), frames are paced to at
    // most this rate; 0 paces to 60 Hz, a negative rate not at all (benchmarks).
    double maxFrameRate = 60.0;
    // Rasterised pictures kept, in bytes of texture memory.
    std::size_t pictureCacheBytes = std::size_t{256} << 20;
    // Offscreen, the renderer is made on another thread while the caller
    // builds its first frame; the first present (or anything that needs the
    // renderer) waits for it.
    bool rendererInBackground = false;
    // Rasterised pictures are kept here between runs (empty: not kept), the
    // least recently used going once they take more than the budget.
    std::filesystem::path pictureDiskCache;
    std::uintmax_t pictureDiskCacheBytes = std::uintmax_t{96} << 20;
    // Rendered text labels kept.
    std::size_t textCacheEntries = 512;
    // The mixer the audio device pulls from; none: no device is opened.
    Mixer* mixer = nullptr;
};

}  // namespace engine
