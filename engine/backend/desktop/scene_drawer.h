#pragma once

#include <functional>
#include <vector>

#include "engine/backend/desktop/quad_painter.h"

namespace engine {
class World;
class DrawList;
struct DrawItem;
}  // namespace engine

namespace engine::desktop {

class TextCache;

// Draws the world's draw list, back to front: pictures and plain rectangles
// through the painter, text labels rendered by the text cache and laid out in
// their rectangles.
class SceneDrawer {
  public:
    SceneDrawer(QuadPainter& painter, TextCache& texts) : mPainter(painter), mTexts(texts) {}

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

  private:
    void DrawText(const DrawItem& item);

    QuadPainter& mPainter;
    TextCache& mTexts;
    std::vector<PictureQuad> mQuads;
};

}  // namespace engine::desktop
