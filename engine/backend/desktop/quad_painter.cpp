#include "engine/backend/desktop/quad_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/desktop/display_cut.h"
#include "engine/backend/desktop/picture_cache.h"

namespace engine::desktop {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f));
}

// Upright quads get whole-pixel edges: crisp, and placed by rounding rather
// than by the renderer's truncation.
SDL_FRect SnapToPixels(const PictureQuad& quad) {
    float left = std::round(quad.topLeft.x), top = std::round(quad.topLeft.y);
    float right = std::round(quad.topLeft.x + quad.size.x);
    float bottom = std::round(quad.topLeft.y + quad.size.y);
    return {left, top, right - left, bottom - top};
}

}  // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer, PictureCache& pictures)
    : mRenderer(renderer), mPictures(pictures) {}

// A plain rectangle is filled, not a stretched texture: on a processor
// rasteriser a full-screen fade costs a fill, not a filtered texture read.
void QuadPainter::DrawFill(const PictureQuad& quad) {
    SDL_SetRenderDrawColor(mRenderer, Channel(quad.color.r), Channel(quad.color.g),
                           Channel(quad.color.b), Channel(quad.color.a));
    ++mDrawn;
    ++mFills;
    if (quad.angleDegrees == 0) {
        SDL_FRect rect = SnapToPixels(quad);
        CountPixels(rect);
        SDL_RenderFillRectF(mRenderer, &rect);
        return;
    }
    mPixels += quad.size.x * quad.size.y;
    // Turned: two triangles about the pivot.
    float radians = quad.angleDegrees * 3.14159265f / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 pivot = quad.topLeft + quad.pivot;
    SDL_Color colour{Channel(quad.color.r), Channel(quad.color.g), Channel(quad.color.b),
                     Channel(quad.color.a)};
    SDL_Vertex corners[4];
    const Vec2 offsets[4] = {
        {0, 0}, {quad.size.x, 0}, {quad.size.x, quad.size.y}, {0, quad.size.y}};
    for (int i = 0; i < 4; ++i) {
        Vec2 d = quad.topLeft + offsets[i] - pivot;
        corners[i] = {{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c}, colour, {0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, nullptr, corners, 4, indices, 6);
}

// An opaque picture (a background, on a texture of its own) at full alpha is
// copied, not blended, and drawn pixel for pixel it takes the nearest texel,
// the exact one: far less work for a processor rasteriser.
void QuadPainter::PrepareOpaque(const PictureCache::Texture& picture, const PictureQuad& quad) {
    SDL_SetTextureBlendMode(picture.texture,
                            quad.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect target = SnapToPixels(quad);
    SDL_Point whole =
        picture.part.w > 0 ? picture.whole : SDL_Point{picture.source.w, picture.source.h};
    bool oneToOne = quad.angleDegrees == 0 && static_cast<int>(target.w) == whole.x &&
                    static_cast<int>(target.h) == whole.y;
    SDL_ScaleMode want = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(picture.texture, &now);
    if (now == want) return;
    // The filter is the texture's own state, not a draw's: draws already
    // queued must not take the new one.
    SDL_RenderFlush(mRenderer);
    SDL_SetTextureScaleMode(picture.texture, want);
}

void QuadPainter::Draw(const PictureQuad& quad) {
    if (quad.color.a <= 0 || OffDisplay(quad)) return;
    if (quad.picture.empty()) {
        DrawFill(quad);
        return;
    }
    PictureCache::Texture picture =
        mPictures.Get(quad.picture, RasterRequest(quad), quad.rasterScale > 1, Window(quad));
    if (!picture.placeholder) {
        if (picture.opaque) PrepareOpaque(picture, quad);
        if (picture.part.w > 0 && quad.angleDegrees == 0)
            DrawPart(picture, quad);
        else
            DrawTexture(picture.texture, &picture.source, quad);
        return;
    }
    // The checker keeps its own colours, so a dark tint cannot hide the gap.
    PictureQuad untinted = quad;
    untinted.color = Color::White().WithAlpha(quad.color.a);
    DrawTexture(picture.texture, &picture.source, untinted);
}

bool QuadPainter::Opaque(const PictureQuad& quad) {
    if (quad.picture.empty()) return quad.color.a >= 1;
    return quad.color.a >= 1 &&
           mPictures.Get(quad.picture, RasterRequest(quad), quad.rasterScale > 1, Window(quad))
               .opaque;
}

void QuadPainter::Touch(const PictureQuad& quad) {
    if (!quad.picture.empty() && quad.color.a > 0 && !OffDisplay(quad))
        mPictures.Get(quad.picture, RasterRequest(quad), quad.rasterScale > 1, Window(quad));
}

void QuadPainter::CollectRequests(const std::vector<PictureQuad>& quads) {
    mRequests.clear();
    for (const PictureQuad& quad : quads)
        if (!quad.picture.empty() && quad.color.a > 0 && !OffDisplay(quad))
            mRequests.push_back(
                {quad.picture, RasterRequest(quad), quad.rasterScale > 1, Window(quad)});
}

void QuadPainter::Prefetch(const std::vector<PictureQuad>& quads) {
    CollectRequests(quads);
    mPictures.Prefetch(mRequests);
}

void QuadPainter::ReadyAhead(const std::vector<PictureQuad>& quads) {
    CollectRequests(quads);
    if (!mRequests.empty()) mPictures.ReadyAhead(mRequests);
}

void QuadPainter::DrawTexture(SDL_Texture* texture, const SDL_Rect* source,
                              const PictureQuad& quad) {
    if (!texture || quad.color.a <= 0 || OffDisplay(quad)) return;
    SDL_SetTextureColorMod(texture, Channel(quad.color.r), Channel(quad.color.g),
                           Channel(quad.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(quad.color.a));
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    ++mDrawn;
    if (quad.angleDegrees == 0 && source) {
        CopyUpright(texture, *source, SnapToPixels(quad), quad);
        return;
    }
    SDL_FRect target = quad.angleDegrees == 0
                           ? SnapToPixels(quad)
                           : SDL_FRect{quad.topLeft.x, quad.topLeft.y, quad.size.x, quad.size.y};
    if (quad.angleDegrees == 0)
        CountPixels(target);
    else
        mPixels += target.w * target.h;
    SDL_FPoint centre{quad.pivot.x, quad.pivot.y};
    SDL_RenderCopyExF(mRenderer, texture, source, &target, quad.angleDegrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void QuadPainter::CopyUpright(SDL_Texture* texture, const SDL_Rect& source, SDL_FRect target,
                              const PictureQuad& quad) {
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    TextureCopy copy{source, target};
    bool scaled =
        static_cast<int>(copy.target.w) != source.w || static_cast<int>(copy.target.h) != source.h;
    // Only a scaled copy makes SDL's software renderer stretch into a
    // temporary surface; a pixel-for-pixel one is clipped as it is copied.
    if (scaled) copy = CutToDisplay(copy, mDisplay.x, mDisplay.y, quad.flipX, quad.flipY);
    if (copy.source.w <= 0 || copy.source.h <= 0) return;
    CountPixels(copy.target);
    SDL_FPoint centre{quad.pivot.x, quad.pivot.y};
    SDL_RenderCopyExF(mRenderer, texture, &copy.source, &copy.target, 0, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// The part lands where it lies in the whole picture drawn on the quad
// (mirrored with it), at the whole raster's scale.
void QuadPainter::DrawPart(const PictureCache::Texture& picture, const PictureQuad& quad) {
    if (quad.color.a <= 0) return;
    SDL_SetTextureColorMod(picture.texture, Channel(quad.color.r), Channel(quad.color.g),
                           Channel(quad.color.b));
    SDL_SetTextureAlphaMod(picture.texture, Channel(quad.color.a));
    ++mDrawn;
    SDL_FRect whole = SnapToPixels(quad);
    float scaleX = whole.w / static_cast<float>(picture.whole.x);
    float scaleY = whole.h / static_cast<float>(picture.whole.y);
    int x = quad.flipX ? picture.whole.x - picture.part.x - picture.part.w : picture.part.x;
    int y = quad.flipY ? picture.whole.y - picture.part.y - picture.part.h : picture.part.y;
    SDL_FRect target{
        whole.x + static_cast<float>(x) * scaleX, whole.y + static_cast<float>(y) * scaleY,
        static_cast<float>(picture.part.w) * scaleX, static_cast<float>(picture.part.h) * scaleY};
    CopyUpright(picture.texture, picture.source, target, quad);
}

void QuadPainter::CountPixels(const SDL_FRect& target) {
    float width = std::min(target.x + target.w, mDisplay.x) - std::max(target.x, 0.0f);
    float height = std::min(target.y + target.h, mDisplay.y) - std::max(target.y, 0.0f);
    if (width > 0 && height > 0) mPixels += static_cast<double>(width) * height;
}

PictureWindow QuadPainter::Window(const PictureQuad& quad) const {
    // Only an upright picture larger than the display in some way is cut.
    if (quad.angleDegrees != 0) return {};
    SDL_FRect drawn = SnapToPixels(quad);
    if (drawn.w <= 0 || drawn.h <= 0) return {};
    PictureWindow window;
    window.left = std::clamp(-drawn.x / drawn.w, 0.0f, 1.0f);
    window.right = std::clamp((mDisplay.x - drawn.x) / drawn.w, 0.0f, 1.0f);
    window.top = std::clamp(-drawn.y / drawn.h, 0.0f, 1.0f);
    window.bottom = std::clamp((mDisplay.y - drawn.y) / drawn.h, 0.0f, 1.0f);
    if (quad.flipX) window = {1 - window.right, window.top, 1 - window.left, window.bottom};
    if (quad.flipY) window = {window.left, 1 - window.bottom, window.right, 1 - window.top};
    // Room for a sixteenth of the display's move each way.
    window.marginX = (mDisplay.x / 16 + 32) / drawn.w;
    window.marginY = (mDisplay.y / 16 + 32) / drawn.h;
    return window;
}

Vec2 QuadPainter::RasterRequest(const PictureQuad& quad) {
    // Scaled up for a zoom, the size goes unsnapped: steady while the
    // snapped edges step a pixel this way and that.
    if (quad.rasterScale > 1) return quad.size * quad.rasterScale;
    if (quad.angleDegrees != 0) return quad.size;
    SDL_FRect snapped = SnapToPixels(quad);
    return {snapped.w, snapped.h};
}

bool QuadPainter::OffDisplay(const PictureQuad& quad) const {
    if (quad.size.x <= 0 || quad.size.y <= 0) return true;
    // The rotated rectangle lies within the circle about its pivot that
    // reaches its farthest corner.
    float farX = std::max(std::fabs(quad.pivot.x), std::fabs(quad.size.x - quad.pivot.x));
    float farY = std::max(std::fabs(quad.pivot.y), std::fabs(quad.size.y - quad.pivot.y));
    float radius = std::sqrt(farX * farX + farY * farY);
    Vec2 centre = quad.topLeft + quad.pivot;
    return centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > mDisplay.x ||
           centre.y - radius > mDisplay.y;
}

}  // namespace engine::desktop
