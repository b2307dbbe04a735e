#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite in the world at its object's position, turn and scale,
// tinted by its colour. Without a picture it draws nothing.
class SpriteRenderer : public Component, public DrawSource {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : mSprite(std::move(sprite)) {}

    const Sprite& sprite() const { return mSprite; }
    void SetSprite(Sprite sprite) { mSprite = std::move(sprite); }
    Color color() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    // Mirrors the picture about the object's position.
    bool flipX() const { return mFlipX; }
    void SetFlipX(bool flip) { mFlipX = flip; }
    bool flipY() const { return mFlipY; }
    void SetFlipY(bool flip) { mFlipY = flip; }

    // Where the sprite lies on the display this frame.
    DisplayQuad DisplayQuadIn(const DrawView& view) const { return DisplayQuadIn(view, mSprite); }
    // Where it would lie showing `sprite` instead.
    DisplayQuad DisplayQuadIn(const DrawView& view, const Sprite& sprite) const;

    int drawSortingOrder() const override { return mSortingOrder; }
    void AppendDrawItems(const DrawView& view, DrawList& list) const override;
    void AppendComingItems(const DrawView& view, DrawList& list) const override;

  private:
    Sprite mSprite;
    Color mColor = Color::White();
    int mSortingOrder = 0;
    bool mFlipX = false;
    bool mFlipY = false;
};

}  // namespace engine
