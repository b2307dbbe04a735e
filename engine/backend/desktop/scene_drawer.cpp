/*
 * Draws one frame's item list on the SDL display and skips what cannot show. Draw looks for the
 * topmost item that hides all below it, has the painter prepare the pictures from there up, then
 * draws the items one by one or lets a composite from StillLayers stand in for the unchanged ones.
 * Pictures and text both end as a PictureQuad, which Box turns into the pixels it may touch and
 * DrawOne sends to the painter. Preparing comes before observing, because the composite depends on
 * the picture change count read in between.
 */
#include "engine/backend/desktop/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/desktop/text_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"

namespace engine::desktop {
namespace {

// Whatever is neither left nor right is centred, as in HorizontalPlace, so the lines inside a text
// block and the block itself line up the same way.
TextCache::Align CacheAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TextCache::Align::Left;
        case TextAlign::Right:
            return TextCache::Align::Right;
        default:
            return TextCache::Align::Center;
    }
}

// Where a block of `length` pixels starts inside a span of `span` pixels.
float Offset(float span, float length, int place) {
    // In a span of 200 a block of 80 starts at 0, 60 or 120. A block longer than its span gets a
    // negative start, such as -15 for 80 centred in 50, and spills over evenly on both sides.
    switch (place) {
        case 0:
            return 0;
        case 2:
            return span - length;
        default:
            return (span - length) / 2;
    }
}

// The codes Offset takes: 0 for the start of the span, 1 for its middle, 2 for its end.
int HorizontalPlace(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
}

int VerticalPlace(TextVerticalAlign align) {
    return align == TextVerticalAlign::Top ? 0 : align == TextVerticalAlign::Bottom ? 2 : 1;
}

}  // namespace

void SceneDrawer::Draw(World& world) {
    Draw(BuildDrawList(world));
}

// Gives 0 both when nothing covers the display and when the very first item does. Draw calls Cover
// itself because only the former needs a clear.
std::size_t SceneDrawer::FirstSeen(const DrawList& list, Vec2 display,
                                   const std::function<bool(const DrawItem&)>& opaquePicture) {
    return Cover(list, display, opaquePicture).value_or(0);
}

std::optional<std::size_t> SceneDrawer::Cover(
    const DrawList& list, Vec2 display, const std::function<bool(const DrawItem&)>& opaquePicture) {
    const auto& items = list.items();
    // From the top down, so the first hit hides the most. The index is tested before it is
    // lowered, which keeps the unsigned value from wrapping on an empty list.
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        // A turned item is passed over however large it is, since the edge test below holds for
        // upright rectangles only.
        if (item.kind != DrawItem::Kind::Picture || item.color.a < 1 || item.rotation != 0)
            continue;
        // Edges are rounded to whole pixels when drawn: measure them so too.
        Vec2 topLeft = item.centre - item.size / 2, bottomRight = item.centre + item.size / 2;
        // On a display 1280 wide, an item 1280 wide centred at 639.8 spans -0.2 to 1279.8, which
        // rounds to 0 and 1280 and still covers.
        bool covers = std::round(topLeft.x) <= 0 && std::round(topLeft.y) <= 0 &&
                      std::round(bottomRight.x) >= display.x &&
                      std::round(bottomRight.y) >= display.y;
        if (!covers) continue;
        // No picture name means a plain fill, opaque by its alpha alone. The callback is asked
        // last, just for pictures that already cover the display; without a callback no picture
        // counts as opaque.
        if (item.picture.empty() || (opaquePicture && opaquePicture(item))) return i;
    }
    return std::nullopt;
}

void SceneDrawer::SetStillLayers(bool on) {
    mStillOn = on;
    // Forgetting also drops the frame counts, so after switching back on items have to settle
    // again before they are composited.
    if (!on) mStill.Forget();
}

void SceneDrawer::Draw(const DrawList& list) {
    // Under an opaque fill over the whole display (a fade at its darkest)
    // nothing shows: neither drawn nor rasterised.
    const auto& items = list.items();
    // The painter's count is a running total; CountDisplays takes the difference at the end of the
    // frame.
    double pixelsBefore = mPainter.drawnPixels();
    std::optional<std::size_t> cover =
        Cover(list, mPainter.displaySize(),
              [this](const DrawItem& item) { return mPainter.Opaque(ToQuad(item)); });
    std::size_t first = cover.value_or(0);
    mQuads.clear();
    for (std::size_t i = first; i < items.size(); ++i)
        if (items[i].kind == DrawItem::Kind::Picture) mQuads.push_back(ToQuad(items[i]));
    // Has to stay ahead of the change count read for the context below, so that a raster made here
    // is already in this frame's count.
    mPainter.Prefetch(mQuads);
    if (!list.coming().empty()) {
        mQuads.clear();
        for (const engine::DrawItem& item : list.coming())
            mQuads.push_back(ToQuad(item));
        mPainter.ReadyAhead(mQuads);
    }
    mFirstSeen = first;
    std::span<const DrawItem> seen = items.subspan(first);
    mSeen = seen.size();
    mCompositedItems = 0;
    mDrawnDisplays = 0;
    // What the first item or the composite hides need not be cleared first.
    if (!mStillOn) {
        if (!cover) ClearDisplay();
        for (const DrawItem& item : seen)
            DrawOne(item);
        CountDisplays(pixelsBefore);
        return;
    }
    mBoxes.clear();
    for (const engine::DrawItem& item : seen)
        mBoxes.push_back(Box(item));
    StillLayers::Context context{mPainter.displaySize(), mUnder, mPainter.pictures().changes()};
    // Observe runs on every frame in this mode, as it counts how long items stand still. When
    // BeginComposite fails it empties the composite, so the count read below is 0 and all items
    // are drawn singly.
    if (mStill.Observe(seen, mBoxes, context) && mStill.BeginComposite()) {
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (mStill.InComposite(i)) DrawOne(seen[i]);
        mStill.EndComposite();
        ++mCompositesMade;
        mDrawnDisplays += 1;  // its own clear
    }
    mCompositedItems = mStill.composited();
    // True for a composite kept from an earlier frame as well as for one made just now.
    if (mCompositedItems > 0) {
        // Their rasters stay the most recently drawn: letting one go would
        // make the composite over again.
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (mStill.InComposite(i) && seen[i].kind == engine::DrawItem::Kind::Picture)
                mPainter.Touch(ToQuad(seen[i]));
        mStill.DrawComposite();
        // The copy goes straight to SDL, past the painter's pixel count, so it is added by hand.
        mDrawnDisplays += 1;
    } else if (!cover) {
        ClearDisplay();
    }
    // The rest goes over the composite in list order. StillLayers composites an item only if
    // nothing left out below it overlaps it, so drawing those later does not change the picture.
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (mCompositedItems == 0 || !mStill.InComposite(i)) DrawOne(seen[i]);
    CountDisplays(pixelsBefore);
}

void SceneDrawer::ClearDisplay() {
    SDL_Renderer* renderer = mPainter.renderer();
    auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f));
    };
    SDL_SetRenderDrawColor(renderer, channel(mUnder.r), channel(mUnder.g), channel(mUnder.b),
                           channel(mUnder.a));
    SDL_RenderClear(renderer);
    mDrawnDisplays += 1;
}

void SceneDrawer::CountDisplays(double pixelsBefore) {
    Vec2 display = mPainter.displaySize();
    double area = static_cast<double>(display.x) * display.y;
    // With a display of 1000 x 500, 750000 pixels painted add 1.5 to what the clears and the
    // composite copy have added. A display without area adds nothing, which avoids dividing by
    // zero.
    if (area > 0) mDrawnDisplays += (mPainter.drawnPixels() - pixelsBefore) / area;
}

void SceneDrawer::DrawOne(const engine::DrawItem& item) {
    if (item.kind == engine::DrawItem::Kind::Text) {
        if (auto text = PlaceText(item)) mPainter.DrawTexture(text->texture, nullptr, text->quad);
    } else {
        mPainter.Draw(ToQuad(item));
    }
}

// An item that draws nothing gets an empty box, which overlaps nothing. Upright edges at 10.4 and
// 20.6 become 9 and 22. An item of 100 x 50 centred at (200, 100) and turned by 90 degrees reaches
// about 175 to 225 across and 50 to 150 down before the widening.
PixelBox SceneDrawer::Box(const engine::DrawItem& item) {
    PictureQuad quad;
    if (item.kind == engine::DrawItem::Kind::Text) {
        auto text = PlaceText(item);
        if (!text) return {};
        quad = text->quad;
    } else {
        if (item.color.a <= 0) return {};
        quad = ToQuad(item);
    }
    // The turned corners' bounds, a pixel wider all round for rounding and
    // the filter's reach.
    float radians = quad.angleDegrees * 3.14159265f / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 pivot = quad.topLeft + quad.pivot;
    // For text the pivot may lie outside the quad; starting from it can only make the box larger,
    // never too small.
    PixelBox box{pivot.x, pivot.y, pivot.x, pivot.y};
    const Vec2 corners[4] = {
        {0, 0}, {quad.size.x, 0}, {quad.size.x, quad.size.y}, {0, quad.size.y}};
    for (Vec2 corner : corners) {
        Vec2 d = quad.topLeft + corner - pivot;
        Vec2 p{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // Off the display an item meets nothing: what moves there cannot break
    // the composite.
    return PixelBox{std::floor(box.left) - 1, std::floor(box.top) - 1, std::ceil(box.right) + 1,
                    std::ceil(box.bottom) + 1}
        .Within(mPainter.displaySize());
}

PictureQuad SceneDrawer::ToQuad(const DrawItem& item) {
    PictureQuad quad;
    quad.picture = item.picture;
    quad.topLeft = item.centre - item.size / 2;
    quad.size = item.size;
    quad.pivot = item.size / 2;
    quad.angleDegrees = -item.rotation;
    quad.flipX = item.flipX;
    quad.flipY = item.flipY;
    quad.color = item.color;
    quad.rasterScale = item.rasterScale;
    return quad;
}

std::optional<SceneDrawer::PlacedText> SceneDrawer::PlaceText(const engine::DrawItem& item) {
    if (item.text.empty() || item.color.a <= 0) return std::nullopt;
    int pixels = static_cast<int>(std::lround(item.fontPixels));
    // Rounded up so that a fractional width, say 100.2, does not wrap the text earlier than the
    // item's rectangle asks.
    int wrap = static_cast<int>(std::ceil(item.size.x));
    auto weight =
        item.weight == FontWeight::Bold ? TextCache::Weight::Bold : TextCache::Weight::Regular;
    auto text = mTexts.Get(item.text, pixels, wrap, CacheAlign(item.align), weight);
    if (!text) return std::nullopt;
    // The text's own rectangle inside the item's, turning about the item's centre.
    Vec2 size{static_cast<float>(text->width), static_cast<float>(text->height)};
    Vec2 itemTopLeft = item.centre - item.size / 2;
    Vec2 inside{Offset(item.size.x, size.x, HorizontalPlace(item.align)),
                Offset(item.size.y, size.y, VerticalPlace(item.verticalAlign))};
    PictureQuad quad = ToQuad(item);
    quad.topLeft = itemTopLeft + inside;
    quad.size = size;
    // Measured from the text's own corner, so it can be negative. An item of 200 x 50 centred at
    // (300, 100) with right-aligned, vertically centred text of 80 x 20 puts the text at (320, 90)
    // and the pivot at (-20, 10).
    quad.pivot = item.centre - quad.topLeft;
    return PlacedText{text->texture, quad};
}

}  // namespace engine::desktop
