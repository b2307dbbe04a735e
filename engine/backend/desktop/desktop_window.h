#pragma once

#include <memory>
#include <string>

#include "engine/backend/desktop/desktop_options.h"
#include "engine/backend/desktop/sdl_handles.h"
#include "engine/math/vec.h"

namespace engine::desktop {

// The SDL window and its renderer, with the video and event subsystems they
// need. The renderer is SDL's first that works: GL where there is one (under
// the offscreen driver, Mesa's processor rasteriser), else SDL's software one.
class DesktopWindow {
  public:
    // Null when there is no display or the window cannot be made; the reason
    // has been logged in one line.
    static std::unique_ptr<DesktopWindow> Open(const DesktopOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return mWindow.get(); }
    // Waits for a renderer made in the background first (see
    // DesktopOptions::rendererInBackground); null if none could be made.
    SDL_Renderer* renderer();
    // Whether the renderer is made (or its making has failed); no waiting.
    bool rendererSettled() const { return !mRendererThread; }

    // The size of the drawing surface in pixels (larger than the window's size
    // in points on high-DPI screens).
    Vec2 pixelSize() const;  // the window's while a renderer is being made
    // Pixels per window point, per axis.
    Vec2 pixelsPerPoint() const;

    void ToggleFullscreen();
    bool fullscreen() const;
    // Size and position out of fullscreen, and whether it is fullscreen now.
    WindowPlacement placement() const;
    bool offscreen() const { return mOffscreen; }
    bool vsync() { return renderer(), mVsync; }
    const std::string& rendererName() { return renderer(), mRendererName; }

  private:
    DesktopWindow() = default;
    bool CreateRenderer(bool wantVsync);
    // Makes the renderer on another thread, meanwhile the caller goes on
    // (builds its scene); renderer() takes it over.
    void StartRendererInBackground(bool wantVsync);
    static int MakeRendererThread(void* self);
    WindowPlacement WindowedNow() const;

    bool mVideoStarted = false;
    bool mImageStarted = false;
    WindowPtr mWindow;
    // The placement out of fullscreen, kept while fullscreen.
    WindowPlacement mWindowed;
    RendererPtr mRenderer;
    bool mOffscreen = false;
    SDL_Thread* mRendererThread = nullptr;
    bool mWantVsync = false;
    bool mRendererMade = false;
    SDL_GLContext mContext = nullptr;
    bool mVsync = false;
    std::string mRendererName;
};

}  // namespace engine::desktop
