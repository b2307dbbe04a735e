/*
 * Checks that rasters kept on disk come back only for the picture content and size they were made
 * for, and that a damaged file costs a new raster, not a wrong picture. One test calls the cache's
 * Write and Read directly; the others go through PictureSource::Load, which reads from the cache
 * when it can and otherwise rasterises and writes. The byte helpers change a kept file between two
 * loads. Each test works in its own temporary folder, so the file counts start from zero.
 */
#include "engine/backend/desktop/raster_disk_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "desktop_test_support.h"
#include "engine/backend/desktop/picture_source.h"
#include "engine/backend/desktop/raster_file_check.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

using engine::testing::TempAssets;

// A folder that does not exist counts as empty, and the error_code overload keeps that question
// from throwing. Every regular file counts, whatever its name, so a temporary file left beside a
// raster would show in the total.
int FilesIn(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// The key is the content hash together with both sides asked for: changing 42 to 43, or the width
// from 3 to 4, must miss.
TEST(RasterDiskCache, ARasterComesBackOnlyForTheSameContentAndSize) {
    TempAssets folder;
    RasterDiskCache disk(folder.root() / "cache");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 200));
    disk.Write(42, 3, 2, *surface);

    SurfacePtr back = disk.Read(42, 3, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 3);
    EXPECT_EQ(back->h, 2);
    Uint8 r, g, b, a;
    // With three pixels to a row, index 5 is row 1, column 2: the last pixel, so the raster must
    // have come back to its very end.
    SDL_GetRGBA(static_cast<Uint32*>(back->pixels)[5], back->format, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{10, 20, 30, 200}));
    EXPECT_FALSE(disk.Read(43, 3, 2)) << "other content";
    EXPECT_FALSE(disk.Read(42, 4, 2)) << "another size";
    EXPECT_EQ(FilesIn(disk.folder()), 1) << "nothing left aside";

    // A file cut short (a crash while copying it in) reads as missing.
    for (const auto& entry : std::filesystem::directory_iterator(disk.folder()))
        std::filesystem::resize_file(entry.path(), 20);
    // 20 bytes end inside the 32-byte header, so not even the stored sides are complete.
    EXPECT_FALSE(disk.Read(42, 3, 2));
    // A default-constructed cache has no folder given to it, and its Read must return null.
    EXPECT_FALSE(RasterDiskCache().Read(42, 3, 2)) << "turned off";
}

TEST(RasterDiskCache, AnEditedPictureIsRasterisedAfresh) {
    TempAssets assets;
    RasterDiskCache disk(assets.root() / "cache");
    assets.WriteSolidSvg("card", "#ff0000");
    std::string unusable;
    auto red = PictureSource::Find(assets.root(), "card", unusable);
    ASSERT_TRUE(red);
    SurfacePtr first = red->Load(50, 50, &disk);
    ASSERT_TRUE(first);
    EXPECT_EQ(FilesIn(disk.folder()), 1);
    SurfacePtr again = red->Load(50, 50, &disk);
    ASSERT_TRUE(again);
    EXPECT_EQ(FilesIn(disk.folder()), 1) << "read back, not written again";

    // The name stays the same and only the content changes. The new content has another hash, so
    // blue gets a file of its own and the red one stays, which makes two.
    assets.WriteSolidSvg("card", "#0000ff");
    auto blue = PictureSource::Find(assets.root(), "card", unusable);
    SurfacePtr edited = blue->Load(50, 50, &disk);
    ASSERT_TRUE(edited);
    Uint8 r, g, b, a;
    // Pitch is in bytes and a pixel is four, so pitch / 4 steps one row: this is row 25, column
    // 25, the middle of the picture.
    SDL_GetRGBA(static_cast<Uint32*>(edited->pixels)[25 * edited->pitch / 4 + 25], edited->format,
                &r, &g, &b, &a);
    EXPECT_LT(r, 20);
    EXPECT_GT(b, 235);
    EXPECT_EQ(FilesIn(disk.folder()), 2);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncating matters when the new bytes are fewer than the old: otherwise the old tail would
// remain and the file would keep its former length.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// Copied with memcpy, so the offset needs no alignment; the four bytes from it must lie within the
// string.
void PutWord(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Kept files damaged in the ways a disk, a copy or an edit damage them are
// never drawn: each is reported, rasterised afresh and written back whole.
TEST(RasterDiskCache, DamagedFilesAreRasterisedAfresh) {
    // Offsets in the file: sides asked 8 and 12, sides 16 and 20, pixels from 32.
    constexpr std::size_t kSides = 16, kPixels = sizeof(RasterFileHeader);
    // The intact file is 32 + 80 * 40 * 4 = 12832 bytes. The first case still has that length,
    // which does not fit 1 x 1, yet the sides must be what is reported: they are judged before the
    // byte count. The flipped bit, at byte 6416, lies among the pixels.
    const struct {
        const char* damage;
        void (*apply)(std::string&);
        const char* reported;
    } cases[] = {
        {"1 x 1 in the header",
         [](std::string& b) { PutWord(b, kSides, 1), PutWord(b, kSides + 4, 1); },
         "fill neither side"},
        {"1 x 1, cut to fit",
         [](std::string& b) {
             // Cut to 36 bytes, the length agrees with the 1 x 1 header, so only the rule that a
             // raster fills one of the sides asked for can refuse it.
             PutWord(b, kSides, 1), PutWord(b, kSides + 4, 1);
             b.resize(kPixels + 4);
         },
         "fill neither side"},
        {"sides swapped",
         [](std::string& b) {
             // 40 x 80 still fills the height asked for and needs as many bytes as 80 x 40, so the
             // checksum has to cover the sides too.
             std::uint32_t w = WordAt(b, kSides), h = WordAt(b, kSides + 4);
             PutWord(b, kSides, h), PutWord(b, kSides + 4, w);
         },
         "checksum"},
        {"pixels inverted",
         [](std::string& b) {
             for (std::size_t i = kPixels; i < b.size(); ++i)
                 b[i] = static_cast<char>(~b[i]);
         },
         "checksum"},
        {"one bit flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
        {"asked for another size", [](std::string& b) { PutWord(b, 8, 64); }, "another size"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 7); }, "bytes where"},
        {"bytes added", [](std::string& b) { b += "tail"; }, "bytes where"},
        {"header only in part", [](std::string& b) { b.resize(10); }, "shorter than its header"},
        {"an older format", [](std::string& b) { b[7] = '1'; }, "not a raster file"},
    };
    for (const auto& c : cases) {
        TempAssets assets;
        RasterDiskCache disk(assets.root() / "cache");
        // Twice as wide as high, asked at a square: the kept raster is 80 x 40.
        assets.WriteFile("card.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='40'>"
                         "<rect width='40' height='40' fill='#ff0000'/>"
                         "<rect x='40' width='40' height='40' fill='#0000ff'/></svg>");
        std::string unusable;
        auto card = PictureSource::Find(assets.root(), "card", unusable);
        ASSERT_TRUE(card);
        ASSERT_TRUE(card->Load(80, 80, &disk));
        ASSERT_EQ(FilesIn(disk.folder()), 1);
        const std::filesystem::path file =
            std::filesystem::directory_iterator(disk.folder())->path();
        const std::string good = ReadBytes(file);
        std::string damaged = good;
        c.apply(damaged);
        WriteBytes(file, damaged);

        // Begun after the first load, so the single line expected below comes from the second.
        LogCapture capture;
        SurfacePtr again = card->Load(80, 80, &disk);
        ASSERT_TRUE(again) << c.damage;
        EXPECT_EQ(again->w, 80) << c.damage;
        EXPECT_EQ(again->h, 40) << c.damage;
        Uint8 r, g, b, a;
        // Row 20, column 70 lies in the blue half, which starts at column 40; inverted pixels
        // would show no blue here.
        SDL_GetRGBA(static_cast<Uint32*>(again->pixels)[20 * again->pitch / 4 + 70], again->format,
                    &r, &g, &b, &a);
        EXPECT_GT(b, 235) << c.damage << ": the right half is blue";
        const std::vector<std::string> lines = capture.texts(LogLevel::Info);
        ASSERT_EQ(lines.size(), 1u) << c.damage;
        EXPECT_NE(lines[0].find("is damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reported), std::string::npos) << c.damage << ": " << lines[0];
        // Equal byte for byte, so the file may hold nothing that differs between two writes of one
        // raster, such as a time.
        EXPECT_EQ(ReadBytes(file), good) << c.damage << ": written back whole";
    }
}

}  // namespace
}  // namespace engine::desktop
