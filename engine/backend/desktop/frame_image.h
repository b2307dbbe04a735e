#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// A drawn frame read back from the renderer: 8-bit RGBA, rows top to bottom.
struct FrameImage {
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y), origin top left; transparent black outside.
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Writes the image as a PNG file; false (with an error line) when it cannot.
    bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace engine
