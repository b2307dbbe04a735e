#include "engine/backend/desktop/scene_drawer.h"

#include <cmath>

#include "engine/backend/desktop/text_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"

namespace engine::desktop {
namespace {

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
    switch (place) {
        case 0:
            return 0;
        case 2:
            return span - length;
        default:
            return (span - length) / 2;
    }
}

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

std::size_t SceneDrawer::FirstSeen(const DrawList& list, Vec2 display,
                                   const std::function<bool(const DrawItem&)>& opaquePicture) {
    const auto& items = list.items();
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        if (item.kind != DrawItem::Kind::Picture || item.color.a < 1 || item.rotation != 0)
            continue;
        // Edges are rounded to whole pixels when drawn: measure them so too.
        Vec2 topLeft = item.centre - item.size / 2, bottomRight = item.centre + item.size / 2;
        bool covers = std::round(topLeft.x) <= 0 && std::round(topLeft.y) <= 0 &&
                      std::round(bottomRight.x) >= display.x &&
                      std::round(bottomRight.y) >= display.y;
        if (!covers) continue;
        if (item.picture.empty() || (opaquePicture && opaquePicture(item))) return i;
    }
    return 0;
}

void SceneDrawer::Draw(const DrawList& list) {
    // Under an opaque fill over the whole display (a fade at its darkest)
    // nothing shows: neither drawn nor rasterised.
    const auto& items = list.items();
    std::size_t first = FirstSeen(list, mPainter.displaySize(), [this](const DrawItem& item) {
        return mPainter.Opaque(ToQuad(item));
    });
    mQuads.clear();
    for (std::size_t i = first; i < items.size(); ++i)
        if (items[i].kind == DrawItem::Kind::Picture) mQuads.push_back(ToQuad(items[i]));
    mPainter.Prefetch(mQuads);
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.kind == DrawItem::Kind::Text)
            DrawText(item);
        else
            mPainter.Draw(ToQuad(item));
    }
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

void SceneDrawer::DrawText(const DrawItem& item) {
    if (item.text.empty() || item.color.a <= 0) return;
    int pixels = static_cast<int>(std::lround(item.fontPixels));
    int wrap = static_cast<int>(std::ceil(item.size.x));
    auto weight =
        item.weight == FontWeight::Bold ? TextCache::Weight::Bold : TextCache::Weight::Regular;
    auto text = mTexts.Get(item.text, pixels, wrap, CacheAlign(item.align), weight);
    if (!text) return;
    // The text's own rectangle inside the item's, turning about the item's centre.
    Vec2 size{static_cast<float>(text->width), static_cast<float>(text->height)};
    Vec2 itemTopLeft = item.centre - item.size / 2;
    Vec2 inside{Offset(item.size.x, size.x, HorizontalPlace(item.align)),
                Offset(item.size.y, size.y, VerticalPlace(item.verticalAlign))};
    PictureQuad quad = ToQuad(item);
    quad.topLeft = itemTopLeft + inside;
    quad.size = size;
    quad.pivot = item.centre - quad.topLeft;
    mPainter.DrawTexture(text->texture, nullptr, quad);
}

}  // namespace engine::desktop
