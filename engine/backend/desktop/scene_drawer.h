#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/backend/desktop/quad_painter.h"
#include "engine/backend/desktop/still_layers.h"

namespace engine {
class World;
class DrawList;
struct DrawItem;
}  // namespace engine

namespace engine::desktop {

class TextCache;

// Draws the world's draw list, back to front: pictures and plain rectangles
// through the painter, text labels rendered by the text cache and laid out in
// their rectangles. What has stood still at the bottom of the list for a few
// frames is drawn as one composite (see StillLayers).
class SceneDrawer {
  public:
    SceneDrawer(QuadPainter& painter, TextCache& texts)
        : mPainter(painter), mTexts(texts), mStill(painter.renderer()) {}

    // The colour the display is cleared to under each frame's items, unless
    // the first of them (or the composite) hides it all anyway.
    void SetUnderColor(Color color) { mUnder = color; }
    // On by default; off, every item is drawn every frame (for comparing).
    void SetStillLayers(bool on);
    // Of this frame's draw list: the first item that shows, how many show,
    // and how many of those the composite stands in for.
    std::size_t firstSeenItem() const { return mFirstSeen; }
    std::size_t seenItems() const { return mSeen; }
    std::size_t compositedItems() const { return mCompositedItems; }
    // Whether the composite drew the seen item (counted from firstSeenItem).
    bool InComposite(std::size_t seen) const {
        return mCompositedItems > 0 && mStill.InComposite(seen);
    }
    // The pixels this frame wrote (clear, composite and items), in displays:
    // 1 is each pixel drawn once.
    double drawnDisplays() const { return mDrawnDisplays; }
    // How many times the composite has been made, since the start.
    long compositesMade() const { return mCompositesMade; }

    // Builds the world's draw list for this frame and draws it.
    void Draw(World& world);
    void Draw(const DrawList& list);

    // The painter's rectangle for an item: SDL turns clockwise about a point
    // given from the top left corner.
    static PictureQuad ToQuad(const DrawItem& item);
    // The first item that can show: the topmost opaque upright fill covering
    // the whole display hides every item before it; so does a picture that
    // `opaquePicture` says has no see-through pixel.
    static std::size_t FirstSeen(const DrawList& list, Vec2 display,
                                 const std::function<bool(const DrawItem&)>& opaquePicture = {});
    // That item, when there is one.
    static std::optional<std::size_t> Cover(
        const DrawList& list, Vec2 display,
        const std::function<bool(const DrawItem&)>& opaquePicture = {});

  private:
    void DrawOne(const engine::DrawItem& item);
    void ClearDisplay();
    void CountDisplays(double pixelsBefore);
    struct PlacedText {
        SDL_Texture* texture;
        PictureQuad quad;
    };
    std::optional<PlacedText> PlaceText(const engine::DrawItem& item);
    // The display pixels the item may touch.
    PixelBox Box(const engine::DrawItem& item);

    QuadPainter& mPainter;
    TextCache& mTexts;
    std::vector<PictureQuad> mQuads;
    std::vector<PixelBox> mBoxes;
    StillLayers mStill;
    bool mStillOn = true;
    Color mUnder = Color::Black();
    std::size_t mFirstSeen = 0;
    std::size_t mSeen = 0;
    std::size_t mCompositedItems = 0;
    double mDrawnDisplays = 0;
    long mCompositesMade = 0;
};

}  // namespace engine::desktop
