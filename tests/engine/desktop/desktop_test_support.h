#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/backend/desktop/desktop_backend.h"
#include "tests/engine/desktop/tangled_svg.h"

namespace engine::testing {

// A fresh assets folder for one test, removed afterwards.
class TempAssets {
  public:
    TempAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vevo-assets-XXXXXX").string();
        // Replaces the six X characters in place with a unique ending and creates the folder, so
        // the buffer must be writable and afterwards holds the real path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        mRoot = pattern;
    }
    ~TempAssets() {
        // The overload with an error code does not report a failed removal by throwing, which
        // inside a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    // Two copies would share one folder, and the first to go would delete it under the other.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return mRoot; }

    void WriteFile(const std::string& relative, std::string_view bytes) const {
        std::filesystem::path path = mRoot / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    }
    // An SVG of one rectangle filling a width x height canvas.
    void WriteSolidSvg(const std::string& id, const std::string& fill, int width = 100,
                       int height = 100) const {
        std::string w = std::to_string(width), h = std::to_string(height);
        WriteFile(id + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + w +
                                   "' height='" + h + "'><rect width='" + w + "' height='" + h +
                                   "' fill='" + fill + "'/></svg>");
    }
    // A picture that is slow to rasterise (see TangledSvg).
    void WriteTangledSvg(const std::string& id, int segments) const {
        WriteFile(id + ".svg", TangledSvg(segments));
    }
    // A PNG of one colour.
    void WriteSolidPng(const std::string& id, SDL_Color color, int width, int height) const {
        std::filesystem::path path = mRoot / (id + ".png");
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
        IMG_SavePNG(surface, path.string().c_str());
        SDL_FreeSurface(surface);
    }

  private:
    std::filesystem::path mRoot;
};

// A desktop backend on SDL's offscreen driver (the test environment sets it).
inline std::unique_ptr<DesktopBackend> OpenOffscreen(int width, int height,
                                                     std::filesystem::path assets = {}) {
    DesktopOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.assetsRoot = std::move(assets);
    // Pictures are there in the frame that asks for them, however slow the build.
    options.pictureFrameWaitMs = 60'000;
    options.pictureGiveUpMs = 120'000;
    return DesktopBackend::Create(options);
}

// Whether a pixel is near a colour (the software renderer rounds blends).
inline bool Near(FrameImage::Pixel pixel, int r, int g, int b, int tolerance = 3) {
    // Both ends count: 128 with a tolerance of 3 accepts 125 to 131. Alpha is not compared.
    auto close = [&](int a, int want) { return a >= want - tolerance && a <= want + tolerance; };
    return close(pixel.r, r) && close(pixel.g, g) && close(pixel.b, b);
}

// Texts are built by appending: g++ 12 warns falsely about "literal" + std::string.
inline std::string Numbered(std::string_view prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

inline std::string Describe(FrameImage::Pixel pixel) {
    std::string text = "(";
    for (int channel : {pixel.r, pixel.g, pixel.b, pixel.a}) {
        // Longer than the opening bracket means a number is already there, so the first gets no
        // comma: "(255, 128, 0, 255)".
        if (text.size() > 1) text += ", ";
        text += std::to_string(channel);
    }
    return text += ")";
}

// One 32-bit pixel of a surface, and the largest gap between two pixels'
// channels: how two rasters of one picture are compared.
inline std::uint32_t SurfacePixel(const SDL_Surface& surface, int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface.pixels) +
                                                   y * surface.pitch + x * 4);
}

inline int ChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255) -
                                     static_cast<int>((b >> shift) & 255)));
    return gap;
}

}  // namespace engine::testing
