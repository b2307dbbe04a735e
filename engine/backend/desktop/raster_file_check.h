#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::desktop {

// The header of a kept raster file: what was asked for, what is in it, and a
// checksum of its sides and pixels. A file that fails any check is rasterised
// afresh, so a damaged one is never drawn.
struct RasterFileHeader {
    char magic[8];
    std::uint32_t askedWidth, askedHeight;  // the size the picture was asked at
    std::uint32_t width, height;            // the pixels that follow, RGBA32 rows
    std::uint64_t checksum;                 // RasterChecksum of the above and the pixels
};

inline constexpr char kRasterFileMagic[8] = {'V', 'E', 'V', 'O', 'R', 'A', 'S', '2'};

// A fast checksum of the pixels (a few GB a second), seeded with the sides
// so that swapped sides do not pass. Not a cipher: it finds damage, not
// tampering.
std::uint64_t RasterChecksum(std::uint32_t width, std::uint32_t height, const void* pixels,
                             std::size_t bytes);

// Why a header cannot belong to a raster asked for at this size, or "" when
// it may: the magic, sides within the asked size (an SVG keeps its aspect
// ratio, so one side may be shorter, never longer) and a file of exactly
// the header and the pixels.
std::string CheckRasterHeader(const RasterFileHeader& header, int askedWidth, int askedHeight,
                              std::uintmax_t fileBytes);

}  // namespace engine::desktop
