#include "engine/backend/desktop/svg_part.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "desktop_test_support.h"
#include "engine/backend/desktop/picture_source.h"

namespace engine::desktop {
namespace {

using engine::testing::ChannelGap;
using engine::testing::SurfacePixel;
using engine::testing::TempAssets;

// Diagonals, a circle and a gradient: edges the rasteriser smooths, which a
// part placed a fraction off would show.
std::string Picture(const std::string& root) {
    return root +
           "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'>"
           "<stop offset='0' stop-color='#204080'/><stop offset='1' stop-color='#f0c060'/>"
           "</linearGradient></defs>"
           "<rect x='-100' y='-100' width='1000' height='1000' fill='url(#g)'/>"
           "<circle cx='60' cy='40' r='27.3' fill='#c03030' stroke='#102010' stroke-width='3'/>"
           "<path d='M0 90 L200 10' stroke='#ffffff' stroke-width='4'/></svg>";
}

// A part is the same pixels as that part of the whole raster, whatever the
// picture's frame (a view box moved or scaled, or none) and wherever the part
// lies (up to the far edges).
TEST(SvgPart, PartsAreThePixelsOfTheWholeRaster) {
    struct Case {
        const char* name;
        std::string root;
        int width, height;  // of the whole raster
    };
    const Case cases[] = {
        {"frame as the picture",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>",
         400, 200},
        {"a view box moved and scaled",
         "<svg xmlns='http://www.w3.org/2000/svg' width='300px' height='150px' "
         "viewBox='-20,10 100 50'>",
         450, 225},
        {"a view box alone", "<svg viewBox='0 0 200 100' xmlns='http://www.w3.org/2000/svg'>", 333,
         167},
    };
    const SDL_Rect parts[] = {{0, 0, 128, 64}, {64, 64, 200, 100}};
    for (const Case& c : cases) {
        TempAssets assets;
        assets.WriteFile("p.svg", Picture(c.root));
        std::string why;
        auto source = PictureSource::Find(assets.root(), "p", why);
        ASSERT_TRUE(source) << why;
        ASSERT_TRUE(source->CanCut(c.width, c.height)) << c.name;
        SurfacePtr whole = source->Load(c.width, c.height);
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->format->format, SDL_PIXELFORMAT_ABGR8888) << "read as 32-bit words";
        SDL_Rect toFarEdge{c.width - 150, c.height - 90, 150, 90};
        for (SDL_Rect part : {parts[0], parts[1], toFarEdge}) {
            SurfacePtr cut = source->LoadPart(c.width, c.height, part);
            ASSERT_TRUE(cut) << c.name;
            ASSERT_EQ(cut->w, part.w);
            ASSERT_EQ(cut->h, part.h);
            int worst = 0, off = 0;
            for (int y = 0; y < part.h; ++y)
                for (int x = 0; x < part.w; ++x) {
                    int gap = ChannelGap(SurfacePixel(*cut, x, y),
                                         SurfacePixel(*whole, part.x + x, part.y + y));
                    worst = std::max(worst, gap);
                    off += gap > 2 ? 1 : 0;
                }
            // The rasteriser's smoothing of a thin line may differ by a
            // shade here and there; a part a pixel out of place differs
            // along every edge, by far more.
            EXPECT_LE(worst, 64) << c.name << " at " << part.x << "," << part.y;
            EXPECT_LE(off, part.w * part.h / 50)
                << c.name << " at " << part.x << "," << part.y << ": worst " << worst;
        }
    }
}

// What the frame cannot be narrowed for is rasterised whole.
TEST(SvgPart, FramesThatCannotBeNarrowedAreRefused) {
    struct Case {
        const char* name;
        std::string svg;
        int width, height;
    };
    const std::string tail = "<rect width='10' height='10'/></svg>";
    const Case cases[] = {
        {"centimetres", "<svg width='10cm' height='5cm' viewBox='0 0 200 100'>" + tail, 400, 200},
        {"another placement",
         "<svg width='200' height='100' viewBox='0 0 200 100' preserveAspectRatio='xMinYMin "
         "slice'>" +
             tail,
         400, 200},
        {"a view box of another shape",
         "<svg width='200' height='100' viewBox='0 0 100 100'>" + tail, 400, 200},
        {"a raster of another shape", "<svg width='200' height='100'>" + tail, 400, 400},
        {"a raster a pixel wider than the picture", "<svg width='200' height='100'>" + tail, 401,
         200},
        {"no size at all", "<svg>" + tail, 400, 200},
        {"no svg", "<html></html>", 400, 200},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(SvgPart(c.svg, c.width, c.height, {0, 0, 10, 10})) << c.name;
    // A comment before the root, quoted '>' and other attributes are kept.
    auto kept = SvgPart("<!-- <svg width='1'> --><svg id='a>b' width='200' height='100'>" + tail,
                        400, 200, {10, 20, 30, 40});
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->find("id=\"a>b\""), std::string::npos) << *kept;
    EXPECT_NE(kept->find("viewBox=\"5 10 15 20\""), std::string::npos) << *kept;
}

}  // namespace
}  // namespace engine::desktop
