#pragma once

#include <SDL.h>

namespace engine::desktop {

// Keeps at most one frame in flight on a GL renderer. Mesa's processor
// rasteriser (and some drivers) queue frames without bound when the swap does
// not wait, as on the offscreen driver's pbuffer: memory grows and one present
// finally blocks for seconds. A fence after each present, waited on one frame
// later, holds the queue to one frame; without fences, glFinish does the same.
// On SDL's software renderer a frame is drawn when its calls return: nothing to do.
class FrameFence {
  public:
    // Made right after the renderer, while its GL context is current.
    FrameFence(SDL_Window* window, SDL_Renderer* renderer);
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // After a present: waits for the frame before it, then marks this one.
    void AfterPresent();
    // Waits until every frame presented so far has been drawn.
    void WaitForDrawn();

    enum class Mode { None, Fence, Finish };
    Mode mode() const { return mMode; }

  private:
    struct Gl;
    void WaitPending();
    void MakeCurrent();

    SDL_Window* mWindow;
    SDL_GLContext mContext = nullptr;
    Mode mMode = Mode::None;
    Gl* mGl = nullptr;
    void* mPending = nullptr;
};

}  // namespace engine::desktop
