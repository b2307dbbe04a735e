#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/display_quad.h"
#include "engine/render/draw_view.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
// Headings are set in the bold face of the font, the rest in its regular one.
enum class FontWeight { Regular, Bold };

// One thing to draw, in display pixels. The backend draws the items of a
// DrawList in order, each over the ones before it.
struct DrawItem {
    enum class Kind { Picture, Text };

    Kind kind = Kind::Picture;
    // Picture: an id under the assets root; empty draws a plain rectangle of
    // the colour.
    std::string picture;
    // Text: the text, laid out inside the quad (lines break at '\n' and at the
    // quad's width), its pixel height and its alignment in the quad.
    std::string text;
    float fontPixels = 0;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    FontWeight weight = FontWeight::Regular;

    Vec2 centre;
    Vec2 size;           // width and height, never negative
    float rotation = 0;  // degrees counter-clockwise as seen; SDL's angle is -rotation
    bool flipX = false;  // mirrored (before the rotation)
    bool flipY = false;
    Color color = Color::White();  // tint and alpha, straight alpha
    int sortingOrder = 0;
    // Picture: how much larger it will be drawn soon (a zoom under way), so
    // the backend rasterises it once at that size and scales it down.
    float rasterScale = 1;

    DisplayQuad quad() const { return {centre, size, rotation, flipX, flipY}; }
    void SetQuad(const DisplayQuad& quad) {
        centre = quad.centre;
        size = quad.size;
        rotation = quad.rotation;
        flipX = quad.flipX;
        flipY = quad.flipY;
    }
};

// This frame's items, back to front, and the view they were made for. Built
// by BuildDrawList (engine/render/draw_list_builder.h); its storage is reused
// from frame to frame, so building does not allocate once warm.
class DrawList {
  public:
    std::span<const DrawItem> items() const { return {mItems.data(), mCount}; }
    std::size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    const DrawItem& operator[](std::size_t index) const { return mItems[index]; }
    const DrawView& view() const { return mView; }

    // A new item at the end, reset to its defaults.
    DrawItem& Add();
    // A picture item from a rectangle in world units (particles, video
    // pictures): its centre, size and counter-clockwise turn in the world.
    DrawItem& AddWorldPicture(std::string_view picture, Vec2 worldCentre, Vec2 worldSize,
                              float rotation, Color color);
    // A picture not drawn this frame but soon (a cutscene's next shot), as
    // it will first show: the backend readies it beforehand.
    DrawItem& AddComingWorldPicture(std::string_view picture, Vec2 worldCentre, Vec2 worldSize);
    // A coming item reset to its defaults, placed in display pixels by the caller.
    DrawItem& AddComing();
    std::span<const DrawItem> coming() const { return {mComing.data(), mComingCount}; }
    void Clear(const DrawView& view);

  private:
    friend class DrawListBuilder;

    std::vector<DrawItem> mItems;
    std::size_t mCount = 0;
    std::vector<DrawItem> mComing;
    std::size_t mComingCount = 0;
    DrawView mView;
};

// A component that draws world items of its own (particles, cutscene
// pictures). Derive from it beside Component; the draw list finds every live
// one in the loaded scenes and places its items at its sorting order, after
// the items before it in hierarchy order. Sprite renderers are draw sources
// too.
class DrawSource {
  public:
    virtual ~DrawSource() = default;

    // The sorting order of all of this source's items this frame.
    virtual int drawSortingOrder() const = 0;
    // Appends this frame's items, back to front, in display pixels (view maps
    // world units to them). The list sets their sortingOrder afterwards.
    virtual void AppendDrawItems(const DrawView& view, DrawList& list) const = 0;
    // Appends, as coming items, what it would draw once switched on (its
    // object made active, itself enabled or made opaque).
    virtual void AppendComingItems(const DrawView& /*view*/, DrawList& /*list*/) const {}
};

}  // namespace engine
