/*
 * Decides whether a kept raster file may be used. CheckRasterHeader judges the header and the
 * file's length without touching the pixels and returns the first reason to refuse; RasterChecksum
 * then covers the pixels themselves. The checksum's constants and steps are part of the file
 * format: changing them makes files already kept fail.
 */
#include "engine/backend/desktop/raster_file_check.h"

#include <algorithm>
#include <cstring>

namespace engine::desktop {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

// `bits` must lie within 1..63, since a shift by 64 is undefined.
std::uint64_t Rotate(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
    return Rotate(lane + word * kPrime2, 31) * kPrime1;
}

// Copied rather than cast because the address need not be aligned for a 64-bit read. The word
// takes the machine's byte order, so the checksum depends on it.
std::uint64_t Word(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

std::uint64_t RasterChecksum(std::uint32_t width, std::uint32_t height, const void* pixels,
                             std::size_t bytes) {
    const auto* data = static_cast<const unsigned char*>(pixels);
    // Four independent lanes keep the multipliers busy.
    std::uint64_t lanes[4] = {kPrime1 + width, kPrime2 + height, width * kPrime1 ^ height,
                              height * kPrime2 ^ width};
    std::size_t at = 0;
    // Whole 32-byte blocks go through the lanes, 8 bytes to each, and the rest goes byte by byte
    // below: of 100 bytes, 96 pass here in three rounds and 4 remain.
    for (; at + 32 <= bytes; at += 32)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = Mix(lanes[lane], Word(data + at + 8 * lane));
    std::uint64_t sum = Rotate(lanes[0], 1) + Rotate(lanes[1], 7) + Rotate(lanes[2], 12) +
                        Rotate(lanes[3], 18) + bytes;
    for (; at < bytes; ++at)
        sum = Rotate(sum ^ (data[at] * kPrime1), 11) * kPrime2;
    // The shifts carry high bits down into the low ones, which the multiplications alone cannot
    // do.
    sum ^= sum >> 33;
    sum *= kPrime2;
    sum ^= sum >> 29;
    return sum;
}

// For an asked 640 x 360, sides of 641 x 360 pass and 642 x 360 are too wide; 300 x 360 pass
// because the height is filled, while 600 x 300 fill neither side.
std::string CheckRasterHeader(const RasterFileHeader& header, int askedWidth, int askedHeight,
                              std::uintmax_t fileBytes) {
    if (std::memcmp(header.magic, kRasterFileMagic, sizeof header.magic) != 0)
        return "not a raster file of this game";
    // The sign is tested before the casts, which would turn -1 into 4294967295.
    if (askedWidth <= 0 || askedHeight <= 0 ||
        header.askedWidth != static_cast<std::uint32_t>(askedWidth) ||
        header.askedHeight != static_cast<std::uint32_t>(askedHeight))
        return "made for another size";
    // The rasteriser may round a side up by a pixel.
    if (header.width == 0 || header.height == 0 || header.width > header.askedWidth + 1 ||
        header.height > header.askedHeight + 1)
        return "sides " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " do not fit " + std::to_string(askedWidth) + " x " + std::to_string(askedHeight);
    // At the kept aspect ratio one side fills the size asked for.
    if (header.width + 1 < header.askedWidth && header.height + 1 < header.askedHeight)
        return "sides " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " fill neither side of " + std::to_string(askedWidth) + " x " +
               std::to_string(askedHeight);
    // Widened before multiplying, as the product of two 32-bit sides times 4 can overflow 32 bits.
    const std::uintmax_t expected =
        sizeof header + std::uintmax_t{header.width} * header.height * 4;
    if (fileBytes != expected)
        return std::to_string(fileBytes) + " bytes where " + std::to_string(expected) + " belong";
    return {};
}

}  // namespace engine::desktop
