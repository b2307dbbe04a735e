#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "engine/backend/desktop/picture_cache.h"
#include "engine/backend/desktop/sdl_handles.h"
#include "engine/math/vec.h"

namespace engine::desktop {

// One picture on the display, in pixels (origin top left, y down).
struct PictureQuad {
    std::string_view picture;  // an id under the assets root; empty: a plain rectangle
    Vec2 topLeft;              // of the unrotated rectangle
    Vec2 size;                 // width and height, positive
    Vec2 pivot;                // the rotation centre, from topLeft
    float angleDegrees = 0;    // clockwise on the display
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
    // Rasterised this many times larger and scaled down: a zoom that grows
    // rasterises once, at the largest size it reaches.
    float rasterScale = 1;
};

// Draws pictures and plain rectangles with SDL's renderer: pictures come from
// the cache at the size they are drawn, colour and alpha tint them, and what
// lies wholly off the display is skipped before anything is rasterised.
class QuadPainter {
  public:
    QuadPainter(SDL_Renderer* renderer, PictureCache& pictures);

    void Draw(const PictureQuad& quad);
    // Whether the quad hides what lies under it: a plain rectangle or an
    // opaque picture, at full alpha (the picture is readied to tell).
    bool Opaque(const PictureQuad& quad);
    // Readies the pictures of the quads on the display in one go, before a
    // frame's draws (see PictureCache::Prefetch).
    void Prefetch(const std::vector<PictureQuad>& quads);
    // Starts readying the pictures of quads that show in a while, as they
    // will show, without waiting for them.
    void ReadyAhead(const std::vector<PictureQuad>& quads);
    // Marks the quad's picture drawn this frame without drawing it (it is in
    // a composite), so the cache keeps it.
    void Touch(const PictureQuad& quad);
    // Draws a texture, or the `source` part of it (all when null), that
    // already holds its pixels (text, atlas pictures).
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const PictureQuad& quad);

    // The output size, read once per frame for the off-display test.
    void BeginFrame(Vec2 displayPixels) { mDisplay = displayPixels; }
    Vec2 displaySize() const { return mDisplay; }
    SDL_Renderer* renderer() const { return mRenderer; }
    PictureCache& pictures() const { return mPictures; }
    long drawnQuads() const { return mDrawn; }
    // Of those, plain rectangles filled without a texture.
    long drawnFills() const { return mFills; }
    // The display pixels those quads covered, cut to the display (a turned
    // quad counts its own area): how many times over a frame is drawn.
    double drawnPixels() const { return mPixels; }

    // The size the cache is asked for: an upright quad's whole pixels (as
    // drawn, see SnapToPixels), so a picture drawn at its raster's size is
    // copied pixel for pixel.
    static Vec2 RasterRequest(const PictureQuad& quad);

  private:
    bool OffDisplay(const PictureQuad& quad) const;
    void DrawFill(const PictureQuad& quad);
    void PrepareOpaque(const PictureCache::Texture& picture, const PictureQuad& quad);
    void CollectRequests(const std::vector<PictureQuad>& quads);
    // An upright copy of `source` onto `target`, cut to the display when scaled.
    void CopyUpright(SDL_Texture* texture, const SDL_Rect& source, SDL_FRect target,
                     const PictureQuad& quad);
    // A raster holding part of the picture, drawn where that part lies.
    void DrawPart(const PictureCache::Texture& picture, const PictureQuad& quad);
    // The share of the quad's picture on the display.
    PictureWindow Window(const PictureQuad& quad) const;
    void CountPixels(const SDL_FRect& target);

    SDL_Renderer* mRenderer;
    PictureCache& mPictures;
    Vec2 mDisplay;
    std::vector<PictureCache::Request> mRequests;
    long mDrawn = 0;
    long mFills = 0;
    double mPixels = 0;
};

}  // namespace engine::desktop
