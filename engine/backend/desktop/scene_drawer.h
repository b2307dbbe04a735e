#pragma once

#include "engine/math/vec.h"

namespace engine {
class World;
}

namespace engine::desktop {

class QuadPainter;
class TextCache;

// Draws the world's draw list: sprites and interface elements in one order.
class SceneDrawer {
  public:
    SceneDrawer(QuadPainter& painter, TextCache& texts) : mPainter(painter), mTexts(texts) {}

    void Draw(World& world, Vec2 displayPixels);

  private:
    QuadPainter& mPainter;
    TextCache& mTexts;
};

}  // namespace engine::desktop
