/*
 * Checks how CutToDisplay trims a stretched picture to the texels a display can show, keeping one
 * more texel past each cut edge. Each case goes through the same call, and both the remaining
 * source rectangle and the place it is drawn are compared.
 */
#include "engine/backend/desktop/display_cut.h"

#include <gtest/gtest.h>

namespace engine::desktop {
namespace {

// A 100 x 50 texel source, stretched over a 1000 x 500 display.
TEST(DisplayCut, KeepsTheTexelsTheDisplayShowsAndOneBeyond) {
    struct Case {
        const char* name;
        SDL_FRect target;
        bool flipX;
        SDL_Rect source;
        SDL_FRect cut;
    };
    // At 4 pixels per texel, a target starting at -200 meets the display's left edge at texel 50.
    // One beyond is 49, so 51 texels remain, drawn from -200 + 49 * 4 = -4 and 51 * 4 = 204 wide.
    // Mirrored, the same pixels come from texels 0 to 50. The 3000 wide target has 30 pixels per
    // texel: texels 33 to 66 show, so 32 to 67 are kept, 36 in all.
    const Case cases[] = {
        {"inside: unchanged", {100, 100, 400, 200}, false, {0, 0, 100, 50}, {100, 100, 400, 200}},
        {"half off the left", {-200, 0, 400, 200}, false, {49, 0, 51, 50}, {-4, 0, 204, 200}},
        {"mirrored: its right half shows",
         {-200, 0, 400, 200},
         true,
         {0, 0, 51, 50},
         {-4, 0, 204, 200}},
        {"off the right and bottom",
         {800, 400, 400, 200},
         false,
         {0, 0, 51, 26},
         {800, 400, 204, 104}},
        {"wider than the display",
         {-1000, 0, 3000, 200},
         false,
         {32, 0, 36, 50},
         {-40, 0, 1080, 200}},
        {"all off", {-500, 0, 400, 200}, false, {0, 0, 0, 50}, {-500, 0, 0, 200}},
    };
    for (const Case& c : cases) {
        TextureCopy cut = CutToDisplay({{0, 0, 100, 50}, c.target}, 1000, 500, c.flipX, false);
        EXPECT_TRUE(SDL_RectEquals(&cut.source, &c.source))
            << c.name << ": " << cut.source.x << "," << cut.source.y << " " << cut.source.w << "x"
            << cut.source.h;
        // An empty source draws nothing, so where its target lies is not compared.
        if (c.source.w == 0) continue;
        EXPECT_NEAR(cut.target.x, c.cut.x, 1e-3) << c.name;
        EXPECT_NEAR(cut.target.y, c.cut.y, 1e-3) << c.name;
        EXPECT_NEAR(cut.target.w, c.cut.w, 1e-3) << c.name;
        EXPECT_NEAR(cut.target.h, c.cut.h, 1e-3) << c.name;
    }
}

}  // namespace
}  // namespace engine::desktop
