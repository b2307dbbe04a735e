#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/desktop/desktop_options.h"
#include "engine/backend/desktop/frame_image.h"
#include "engine/math/vec.h"

namespace engine {

class AudioDevice;

namespace desktop {
class DesktopWindow;
class EventTranslator;
class FocusTracker;
class FrameClock;
class FrameFence;
class GamePads;
class PictureCache;
class QuadPainter;
class RasterFolderTrimmer;
class SceneDrawer;
class TextCache;
class VsyncCheck;
}  // namespace desktop

// A window on the desktop (or SDL's offscreen driver, for screenshots in CI):
// frames advance by the measured real time, the mouse and fingers arrive as
// pointer events in display pixels, the world's draw list is drawn with SDL's
// renderer, and sound plays through the audio device, pulled from the mixer.
//
// The display size given to the world is the renderer's output in pixels, so
// on a high-DPI screen it is larger than the window's size in points.
class DesktopBackend : public Backend {
  public:
    // Opens the window. Null when there is no display or no window can be
    // made; the reason has been logged in one line. When options.mixer is set
    // (it must outlive the backend), the audio device opens after the first
    // frame; without one the game plays silent after one warning.
    static std::unique_ptr<DesktopBackend> Create(const DesktopOptions& options = {});
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Drains SDL's events into world.input(); false once the window closed.
    bool PollEvents(World& world) override;
    // Real seconds since the last frame, at most options.maxFrameStep.
    double FrameStep() override;
    // Draws the world's draw list and shows it (nothing while minimised). On
    // GL, returns once the frame before it has been drawn: one frame in flight.
    void Present(World& world) override;
    // Returns once every presented frame has been drawn (for timing them).
    void WaitForDrawn();
    // After the first frame, opens the audio device; passes the frame's
    // rumble to the pads.
    void EndFrame(World& world) override;

    // Called each time the game goes out of the player's hands (focus lost,
    // minimised, sent to the background) with false, and back with true.
    // What that means for the game (a pause, silenced sound) is the caller's.
    void SetFocusListener(std::function<void(bool focused)> listener);
    // Called at once when the app goes to the background or comes back (in
    // the browser: the tab hidden or shown), even where no frame runs then.
    void SetHiddenListener(std::function<void(bool hidden)> listener);
    bool focused() const;
    bool minimised() const;

    // Where the game keeps rasterised pictures between runs:
    // $XDG_CACHE_HOME/vevo/pictures, else ~/.cache/vevo/pictures.
    static std::filesystem::path DefaultPictureDiskCache();

    // Pictures are found under this folder; cached pictures are forgotten.
    void SetAssetsRoot(std::filesystem::path root);
    void SetClearColor(Color color) { mClearColor = color; }

    // Writes the next presented frame to a PNG file (logged either way).
    void RequestScreenshot(std::filesystem::path file);
    // Keeps a copy of the next presented frame in lastFrame().
    void CaptureNextFrame() { mCaptureNext = true; }
    const std::optional<FrameImage>& lastFrame() const { return mLastFrame; }

    Vec2 displaySize() const;
    // The window's size in points; the display size follows at the next poll.
    void SetWindowSize(int width, int height);
    void ToggleFullscreen();
    bool fullscreen() const;
    // To open the window the same way next time.
    WindowPlacement windowPlacement() const;
    bool offscreen() const;
    bool audioOpen() const;
    const std::string& rendererName();
    long framesPresented() const { return mFramesPresented; }
    int padsConnected() const;
    desktop::PictureCache& pictures();
    desktop::TextCache& texts();
    desktop::SceneDrawer& drawer();

  private:
    explicit DesktopBackend(const DesktopOptions& options);
    void CaptureIfAsked();
    // Takes over the renderer (waiting for one made in the background) and
    // makes what draws with it; false when there is none.
    bool Ready();
    double PacingPeriod() const;
    // At a screen change: what the screen before last drew goes (textures
    // and old raster files), the screen just ended and the next one stay.
    void Reclaim();

    DesktopOptions mOptions;
    std::unique_ptr<desktop::DesktopWindow> mWindow;
    std::unique_ptr<desktop::EventTranslator> mTranslator;
    std::unique_ptr<desktop::FocusTracker> mFocus;
    std::unique_ptr<desktop::GamePads> mPads;
    std::unique_ptr<desktop::FrameClock> mClock;
    std::unique_ptr<desktop::FrameFence> mFence;
    std::unique_ptr<desktop::VsyncCheck> mVsync;
    std::unique_ptr<desktop::PictureCache> mPictures;
    std::unique_ptr<desktop::TextCache> mTexts;
    std::unique_ptr<desktop::QuadPainter> mPainter;
    std::unique_ptr<desktop::SceneDrawer> mDrawer;
    std::unique_ptr<desktop::RasterFolderTrimmer> mTrimmer;
    std::unique_ptr<AudioDevice> mAudio;
    int mReclaimer = 0;
    std::uint64_t mLastReclaimFrame = 0;
    Color mClearColor = Color::Black();
    bool mClosed = false;
    bool mAudioTried = false;
    bool mCaptureNext = false;
    std::optional<std::filesystem::path> mScreenshotFile;
    std::optional<FrameImage> mLastFrame;
    long mFramesPresented = 0;
    bool mCompleteFrameTold = false;
};

}  // namespace engine
