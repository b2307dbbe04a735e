#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/ui/focus_system.h"

namespace engine {
namespace {

// The ring's look in design pixels: a Coral band between two Plum ink lines,
// a little outside the element, with round corners from one picture.
constexpr float kCorner = 48;     // the corner picture's size
constexpr float kBandInset = 11;  // the band's middle from the ring's outer edge
constexpr float kInk = 22;        // the ink band, Coral inside it
constexpr float kCoral = 12;
constexpr float kGap = 24;       // between the element and the ring, so it stands apart
constexpr float kTuckUnder = 2;  // the sides run under the corners: no seam between them
constexpr Color kPlumInk{0x4A / 255.0f, 0x31 / 255.0f, 0x52 / 255.0f, 1};
constexpr Color kCoralColour{0xFF / 255.0f, 0x6B / 255.0f, 0x57 / 255.0f, 1};
constexpr const char* kCornerPicture = "common/focus_ring_corner";

void Bar(DrawList& list, Vec2 centre, Vec2 size, Color color) {
    DrawItem& item = list.Add();
    item.centre = centre;
    item.size = size;
    item.color = color;
}

}  // namespace

void FocusSystem::AppendRing(DrawList& list) const {
    if (!mRing) return;
    const float s = list.view().displaySize.y / 1080;
    const float corner = kCorner * s;
    const Vec2 display = list.view().displaySize;
    const Vec2 wanted{std::max(mRing->size.x + 2 * kGap * s, 2 * corner),
                      std::max(mRing->size.y + 2 * kGap * s, 2 * corner)};
    // Kept on the display: by a corner of it the ring comes closer instead.
    const float left = std::max(mRing->centre.x - wanted.x / 2, 0.0f);
    const float right =
        std::max(std::min(mRing->centre.x + wanted.x / 2, display.x), left + 2 * corner);
    const float top = std::max(mRing->centre.y - wanted.y / 2, 0.0f);
    const float bottom =
        std::max(std::min(mRing->centre.y + wanted.y / 2, display.y), top + 2 * corner);
    const Vec2 c{(left + right) / 2, (top + bottom) / 2};
    const Vec2 size{right - left, bottom - top};
    const float inset = kBandInset * s;
    const float tuck = kTuckUnder * s;
    const Vec2 across{size.x - 2 * corner + 2 * tuck, 0}, down{0, size.y - 2 * corner + 2 * tuck};
    for (auto [width, color] :
         {std::pair{kInk * s, kPlumInk}, std::pair{kCoral * s, kCoralColour}}) {
        Bar(list, {c.x, top + inset}, {across.x, width}, color);
        Bar(list, {c.x, bottom - inset}, {across.x, width}, color);
        Bar(list, {left + inset, c.y}, {width, down.y}, color);
        Bar(list, {right - inset, c.y}, {width, down.y}, color);
    }
    for (int i = 0; i < 4; ++i) {
        DrawItem& item = list.Add();
        item.picture = kCornerPicture;
        item.flipX = i % 2 == 1;
        item.flipY = i >= 2;
        item.size = {corner, corner};
        item.centre = {item.flipX ? right - corner / 2 : left + corner / 2,
                       item.flipY ? bottom - corner / 2 : top + corner / 2};
    }
}

}  // namespace engine
