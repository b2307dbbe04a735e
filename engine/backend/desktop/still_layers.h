#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/desktop/sdl_handles.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"

namespace engine::desktop {

// The pixels an item may touch on the display, edges included. An empty box
// (an item that draws nothing, or lies off the display) meets nothing.
struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return !(left < right && top < bottom); }
    bool Overlaps(const PixelBox& other) const {
        return !Empty() && !other.Empty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    // The part inside a display of that size.
    PixelBox Within(Vec2 display) const;
};

// The items of a frame that have not changed for a few frames (a background
// and what stands still on it), composited once into a display-sized texture
// copied opaque from then on, instead of drawing and blending each of them
// every frame. An item drawn over a moving one stays out unless the two never
// meet: then the order in which they are drawn cannot show. A change to an
// item in the composite, a moving item reaching one above it, a new raster,
// another display size or colour under them lets the composite go.
class StillLayers {
  public:
    // Frames an item must look the same before it joins the composite: a
    // tween's pause of a frame or two is not worth a rebuild.
    static constexpr int kSettleFrames = 3;
    // Fewer items are drawn as cheaply as their composite.
    static constexpr std::size_t kLeastItems = 2;
    // Moving items are kept this far from the still ones joining the
    // composite, so their next few steps do not break it at once.
    static constexpr float kMovingMargin = 24;

    explicit StillLayers(SDL_Renderer* renderer);

    // What the items' pixels depend on beyond the items themselves.
    struct Context {
        Vec2 display;
        Color under;                 // the colour cleared under the first item
        std::uint64_t pictures = 0;  // changes whenever a raster is made or let go
        bool operator==(const Context&) const = default;
    };

    // Takes this frame's seen items (back to front) and the boxes they
    // cover; true when the composite is to be made anew now, drawing the
    // items InComposite says between BeginComposite and EndComposite.
    bool Observe(std::span<const DrawItem> seen, std::span<const PixelBox> boxes,
                 const Context& context);
    bool InComposite(std::size_t item) const { return mIn[item] != 0; }
    std::size_t composited() const { return mCount; }
    // False (and nothing composited) when the renderer cannot draw to a texture.
    bool BeginComposite();
    void EndComposite();
    // Copies the composite over the whole display.
    void DrawComposite();
    // Lets the composite go, its memory too.
    void Forget();

    // Whether two items draw the same pixels.
    static bool SameLook(const DrawItem& a, const DrawItem& b);

  private:
    // Where each of last frame's items is in this frame's list (-1: gone or
    // changed), matched from both ends when items came or went.
    void Match(std::span<const DrawItem> seen);
    bool StillValid(std::span<const PixelBox> boxes) const;
    // The still items that can join, bottom first; how many.
    std::size_t Choose(std::span<const PixelBox> boxes);
    void Clear();

    SDL_Renderer* mRenderer;
    TexturePtr mTexture;
    int mWidth = 0, mHeight = 0;
    Context mContext;
    std::vector<DrawItem> mPrevious;
    std::vector<int> mStillFor;  // frames each item has looked the same
    std::vector<char> mIn;       // each item in the composite
    std::size_t mCount = 0;
    // Scratch, reused from frame to frame.
    std::vector<int> mStillNow;
    std::vector<char> mInNow, mChosen;
};

}  // namespace engine::desktop
