/*
 * Finds the items that have stopped changing and keeps them drawn together in one target texture.
 * Each frame Observe matches the items with the last frame's, checks that the standing composite
 * still holds, and chooses which items could join. When it returns true the caller draws the
 * chosen items between BeginComposite and EndComposite; on later frames DrawComposite just copies
 * the texture. The per-item vectors run parallel to the last observed list, so an index is good
 * only until the next Observe.
 */
#include "engine/backend/desktop/still_layers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"

namespace engine::desktop {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f));
}

PixelBox Grown(const PixelBox& box, float margin) {
    // An empty box has to stay empty: grown by 24, the all-zero one would reach into the display's
    // top left corner and block items there.
    if (box.Empty()) return box;
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

}  // namespace

PixelBox PixelBox::Within(Vec2 display) const {
    PixelBox cut{std::max(left, 0.0f), std::max(top, 0.0f), std::min(right, display.x),
                 std::min(bottom, display.y)};
    // A box from 1290 to 1300 on a display 1280 wide is cut to 1290 and 1280, edges crossed, and
    // comes back as the plain empty box.
    return cut.Empty() ? PixelBox{} : cut;
}

StillLayers::StillLayers(SDL_Renderer* renderer) : mRenderer(renderer) {}

// Compares exactly, without tolerance. Any new DrawItem field that changes the pixels has to be
// compared here too, or the composite goes on showing the old look.
bool StillLayers::SameLook(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind || a.centre != b.centre || a.size != b.size || a.rotation != b.rotation ||
        a.flipX != b.flipX || a.flipY != b.flipY || !(a.color == b.color) || a.picture != b.picture)
        return false;
    if (a.kind == DrawItem::Kind::Picture) return a.rasterScale == b.rasterScale;
    return a.text == b.text && a.fontPixels == b.fontPixels && a.align == b.align &&
           a.verticalAlign == b.verticalAlign && a.weight == b.weight;
}

void StillLayers::Match(std::span<const DrawItem> seen) {
    const std::size_t now = seen.size(), before = mPrevious.size();
    mStillNow.assign(now, 0);
    mInNow.assign(now, 0);
    // Carries an item's frame count and composite flag over to its new index. Items that match
    // nothing keep the zeros set above and start afresh.
    auto take = [&](std::size_t from, std::size_t to) {
        if (!SameLook(mPrevious[from], seen[to])) return false;
        mStillNow[to] = mStillFor[from] + 1;
        mInNow[to] = mIn[from];
        return true;
    };
    if (now == before) {
        for (std::size_t i = 0; i < now; ++i)
            take(i, i);
        return;
    }
    std::size_t common = std::min(now, before), front = 0;
    while (front < common && take(front, front))
        ++front;
    // If the third of five items goes, the front loop matches two and this one the last two. The
    // bound on front + back keeps an item from being matched twice.
    for (std::size_t back = 1; front + back <= common; ++back)
        if (!take(before - back, now - back)) break;
}

bool StillLayers::StillValid(std::span<const PixelBox> boxes) const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mInNow.size(); ++i)
        if (mInNow[i]) ++kept;
    if (kept != mCount) return false;  // one of them changed or went
    // No item drawn after the composite may reach one that lies above it.
    for (std::size_t i = 0; i < mInNow.size(); ++i) {
        if (!mInNow[i]) continue;
        for (std::size_t k = 0; k < i; ++k)
            if (!mInNow[k] && boxes[k].Overlaps(boxes[i])) return false;
    }
    return true;
}

std::size_t StillLayers::Choose(std::span<const PixelBox> boxes) {
    mChosen.assign(mStillNow.size(), 0);
    std::size_t count = 0;
    for (std::size_t i = 0; i < mStillNow.size(); ++i) {
        // A new item starts at 0 and gains one per unchanged frame, so it can join on the fourth
        // frame it is seen.
        if (mStillNow[i] < kSettleFrames) continue;
        bool clear = true;
        for (std::size_t k = 0; k < i && clear; ++k) {
            // Items already chosen are drawn into the composite in order, so overlapping them does
            // no harm; only those left out are drawn later, on top.
            if (mChosen[k]) continue;
            float margin = mStillNow[k] < kSettleFrames ? kMovingMargin : 0;
            clear = !Grown(boxes[k], margin).Overlaps(boxes[i]);
        }
        if (clear) {
            mChosen[i] = 1;
            ++count;
        }
    }
    return count;
}

bool StillLayers::Observe(std::span<const DrawItem> seen, std::span<const PixelBox> boxes,
                          const Context& context) {
    if (context == mContext) {
        Match(seen);
    } else {
        mStillNow.assign(seen.size(), 0);
        mInNow.assign(seen.size(), 0);
    }
    mContext = context;
    mPrevious.assign(seen.begin(), seen.end());
    if (!StillValid(boxes)) {
        std::fill(mInNow.begin(), mInNow.end(), 0);
        mCount = 0;
    }
    std::size_t chosen = Choose(boxes);
    // Only growth is worth a rebuild. When a mover's margin lowers the choice from 5 to 4, the
    // valid composite of 5 stays.
    bool rebuild = chosen >= kLeastItems && chosen > mCount;
    if (rebuild) {
        mInNow = mChosen;
        mCount = chosen;
    }
    // From here on InComposite and the next Match read this frame's state; the old vectors become
    // scratch space.
    mStillFor.swap(mStillNow);
    mIn.swap(mInNow);
    return rebuild;
}

bool StillLayers::BeginComposite() {
    int width = static_cast<int>(mContext.display.x), height = static_cast<int>(mContext.display.y);
    if (width > 0 && height > 0 && (!mTexture || width != mWidth || height != mHeight)) {
        mTexture.reset(SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height));
        if (!mTexture)
            Log::Warning(std::string("Still layers drawn item by item: no target texture (") +
                         SDL_GetError() + ")");
        mWidth = width;
        mHeight = height;
        // Copied pixel for pixel over everything: no blending, no filtering.
        SDL_SetTextureBlendMode(mTexture.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(mTexture.get(), SDL_ScaleModeNearest);
    }
    if (!mTexture || SDL_SetRenderTarget(mRenderer, mTexture.get()) != 0) {
        Clear();
        return false;
    }
    // Alpha is full whatever the under colour says, because the texture replaces the display's
    // pixels.
    SDL_SetRenderDrawColor(mRenderer, Channel(mContext.under.r), Channel(mContext.under.g),
                           Channel(mContext.under.b), 255);
    SDL_RenderClear(mRenderer);
    return true;
}

void StillLayers::EndComposite() {
    // Without this, everything drawn afterwards would land in the texture instead of on the
    // display.
    SDL_SetRenderTarget(mRenderer, nullptr);
}

void StillLayers::DrawComposite() {
    if (!mTexture || mCount == 0) return;
    SDL_Rect whole{0, 0, mWidth, mHeight};
    SDL_RenderCopy(mRenderer, mTexture.get(), &whole, &whole);
}

void StillLayers::Clear() {
    // The flags keep their length, so InComposite stays in range, and the frame counts survive, so
    // the next frame can try again.
    std::fill(mIn.begin(), mIn.end(), 0);
    mCount = 0;
}

void StillLayers::Forget() {
    mTexture.reset();
    mPrevious.clear();
    mStillFor.clear();
    mIn.clear();
    mCount = 0;
}

}  // namespace engine::desktop
