#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Mixer;

// How the desktop backend opens its window, finds its pictures and font, and
// feeds its sound.
struct DesktopOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // Where the window's top left corner goes, in screen points; unset, or
    // off every display, the window is centred.
    std::optional<int> windowX, windowY;
    std::string title = "vevo";
    // The window's icon, a PNG or SVG file; empty keeps the system's.
    std::filesystem::path iconFile;
    // Pictures are found as <assetsRoot>/<id>.svg, then <assetsRoot>/<id>.png.
    std::filesystem::path assetsRoot = "assets";
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The same family's bold face, for headings.
    std::filesystem::path boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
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
    // How long a frame may wait for the pictures it asks for first, and how
    // long one picture may take to rasterise before it is given up.
    int pictureFrameWaitMs = 40;
    int pictureGiveUpMs = 5000;
    // Rasterised pictures are kept here between runs (empty: not kept), the
    // least recently used going once they take more than the budget (with
    // the trimmer's slack and what a zoom writes at once, under 128 MB).
    std::filesystem::path pictureDiskCache;
    std::uintmax_t pictureDiskCacheBytes = std::uintmax_t{80} << 20;
    // Rendered text labels kept.
    std::size_t textCacheEntries = 512;
    // Game controllers with motors shake where the screen does (a crash).
    bool rumble = true;
    // The mixer the audio device pulls from; none: no device is opened.
    Mixer* mixer = nullptr;
};

// Where and how large the window is, to open it the same way next time. Size
// and position are the window's when not fullscreen, even while it is.
struct WindowPlacement {
    int width = 1280;
    int height = 720;
    std::optional<int> x, y;
    bool fullscreen = false;
};

}  // namespace engine
