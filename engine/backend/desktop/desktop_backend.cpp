#include "engine/backend/desktop/desktop_backend.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/app_services/application.h"
#include "engine/audio/audio_device.h"
#include "engine/backend/desktop/desktop_window.h"
#include "engine/backend/desktop/event_translator.h"
#include "engine/backend/desktop/focus_tracker.h"
#include "engine/backend/desktop/frame_capture.h"
#include "engine/backend/desktop/frame_clock.h"
#include "engine/backend/desktop/frame_fence.h"
#include "engine/backend/desktop/game_pads.h"
#include "engine/backend/desktop/picture_cache.h"
#include "engine/backend/desktop/quad_painter.h"
#include "engine/backend/desktop/raster_disk_cache.h"
#include "engine/backend/desktop/raster_folder_budget.h"
#include "engine/backend/desktop/scene_drawer.h"
#include "engine/backend/desktop/text_cache.h"
#include "engine/backend/desktop/vsync_check.h"
#if defined(__EMSCRIPTEN__)
#include "engine/backend/desktop/web_page.h"
#endif
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// While minimised nothing is drawn; a few frames a second keep sound and
// routines going without spinning the processor.
constexpr double kMinimisedFramePeriod = 1.0 / 20.0;
// Without a verified vsync (offscreen, or a driver that ignores it), frames
// are paced to this rate when the options set none.
constexpr double kUnsyncedFrameRate = 60.0;

// About every ten seconds of play.
constexpr long kFramesBetweenDiskTrims = 600;

// Taken while the program loads, before main: the start the first frame is timed from.
const double kProcessStart = desktop::FrameClock::SteadySeconds();

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Create(const DesktopOptions& options) {
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend(options));
    backend->mWindow = desktop::DesktopWindow::Open(options);
    if (!backend->mWindow) return nullptr;
    backend->mPads = std::make_unique<desktop::GamePads>();
    backend->mPads->SetRumbleEnabled(options.rumble);
    // Made in the background, the renderer is taken over at the first present.
    if (backend->mWindow->rendererSettled() && !backend->Ready()) return nullptr;
#if defined(__EMSCRIPTEN__)
    desktop::WatchPageVisibility(
        [focus = backend->mFocus.get()](const SDL_Event& event) { focus->Observe(event); });
#endif
    return backend;
}

bool DesktopBackend::Ready() {
    if (mDrawer) return true;
    if (mClosed) return false;
    SDL_Renderer* renderer = mWindow->renderer();
    if (!renderer) {
        // Made in the background, it failed after Create returned: the
        // reason is logged; the game ends as if the window closed.
        mClosed = true;
        return false;
    }
    mVsync = std::make_unique<desktop::VsyncCheck>(mWindow->vsync());
    mFence = std::make_unique<desktop::FrameFence>(mWindow->window(), renderer);
    mPictures = std::make_unique<desktop::PictureCache>(
        renderer, mOptions.assetsRoot,
        desktop::PictureCache::Budget::FromBytes(mOptions.pictureCacheBytes),
        desktop::PictureTiming{std::chrono::milliseconds(mOptions.pictureFrameWaitMs),
                               std::chrono::milliseconds(mOptions.pictureGiveUpMs)});
    mPictures->SetDiskCache(mOptions.pictureDiskCache);
    mTrimmer = std::make_unique<desktop::RasterFolderTrimmer>(mPictures->diskCache(),
                                                              mOptions.pictureDiskCacheBytes);
    mTrimmer->Start();
    mReclaimer = Application::AddReclaimer([this] { Reclaim(); });
    mTexts = std::make_unique<desktop::TextCache>(renderer, mOptions.fontFile,
                                                  mOptions.textCacheEntries, mOptions.boldFontFile);
    mPainter = std::make_unique<desktop::QuadPainter>(renderer, *mPictures);
    mDrawer = std::make_unique<desktop::SceneDrawer>(*mPainter, *mTexts);
    Log::Info("Desktop backend: " + mWindow->rendererName() + " renderer, " +
              std::to_string(static_cast<int>(displaySize().x)) + "x" +
              std::to_string(static_cast<int>(displaySize().y)) + " pixels" +
              (mWindow->vsync() ? ", vsync" : ", paced") +
              (mFence->mode() == desktop::FrameFence::Mode::Fence    ? ", fenced"
               : mFence->mode() == desktop::FrameFence::Mode::Finish ? ", finished"
                                                                     : ""));
    return true;
}

DesktopBackend::DesktopBackend(const DesktopOptions& options)
    : mOptions(options),
      mTranslator(std::make_unique<desktop::EventTranslator>()),
      mFocus(std::make_unique<desktop::FocusTracker>()),
      mClock(std::make_unique<desktop::FrameClock>(options.maxFrameStep)) {}

DesktopBackend::~DesktopBackend() {
    // The device thread pulls from the mixer: stop it first. Textures go
    // before their renderer.
#if defined(__EMSCRIPTEN__)
    desktop::WatchPageVisibility({});
#endif
    mAudio.reset();
    mPads.reset();
    if (mReclaimer) Application::RemoveReclaimer(mReclaimer);
    if (mTrimmer) {
        // What this run wrote counts too.
        mTrimmer->Wait();
        mTrimmer->Start();
        mTrimmer.reset();
    }
    mDrawer.reset();
    mPainter.reset();
    mFence.reset();
    mTexts.reset();
    mPictures.reset();
    mWindow.reset();
}

bool DesktopBackend::PollEvents(World& world) {
    Input& input = world.input();
    input.BeginFrame();
    desktop::PointerSpace space{mWindow->pixelSize(), mWindow->pixelsPerPoint()};
    input.SetDisplaySize(space.pixelSize);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        mFocus->Observe(event);
        if (mPads->Translate(event, input)) continue;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            space = {mWindow->pixelSize(), mWindow->pixelsPerPoint()};
            input.SetDisplaySize(space.pixelSize);
        }
        switch (mTranslator->Translate(event, input, space)) {
            case desktop::WindowRequest::Quit:
                mClosed = true;
                break;
            case desktop::WindowRequest::ToggleFullscreen:
                ToggleFullscreen();
                break;
            case desktop::WindowRequest::None:
                break;
        }
    }
    return !mClosed;
}

// The wait comes before the tick, so time spent pacing is part of the step the world advances by.
double DesktopBackend::FrameStep() {
    mClock->WaitUntil(PacingPeriod());
    double step = mClock->Tick();
    // Minimised frames are stretched to 50 ms by the pacing, so their length says nothing about
    // the display's vsync.
    if (!minimised() && mVsync) mVsync->Observe(step);
    return step;
}

// The shortest time a frame should last, in seconds; 0 means no waiting. The minimised case is
// tested first, so it holds even with a working vsync or a negative maxFrameRate.
double DesktopBackend::PacingPeriod() const {
#if defined(__EMSCRIPTEN__)
    // The browser calls one frame per display refresh and nothing may sleep.
    return 0;
#endif
    if (minimised()) return kMinimisedFramePeriod;
    // A vsync that holds wins over maxFrameRate: a limit of 30 is then not applied. Otherwise 30
    // gives 33.3 ms, and 0 falls back to 60 Hz, 16.7 ms. Until Ready() has run there is no check,
    // so frames are paced.
    if ((mVsync && mVsync->holds()) || mOptions.maxFrameRate < 0) return 0;
    return 1.0 / (mOptions.maxFrameRate > 0 ? mOptions.maxFrameRate : kUnsyncedFrameRate);
}

void DesktopBackend::Present(World& world) {
    if (minimised() && !mCaptureNext && !mScreenshotFile) return;
    if (!Ready()) return;
    SDL_Renderer* renderer = mWindow->renderer();
    mPictures->BeginFrame();
    mTexts->BeginFrame();
    mPainter->BeginFrame(displaySize());
    long rasterised = mPictures->rasterisations();
    mDrawer->SetUnderColor(mClearColor);
    mDrawer->Draw(world);
    if (mScreenshotFile && mPictures->rastersUnderWay() > 0) {
        // A screenshot shows the settled frame, not one with pictures to
        // come, unless one is so slow that waiting would stall the game.
        mPictures->FinishRasterising(std::chrono::seconds(1));
        mDrawer->Draw(world);
    }
    // The rasters' pixels, by the megabyte, were freed once they became
    // textures: given back now, not held in the heap until a screen change.
    if (mPictures->rasterisations() != rasterised) ReturnFreedMemory();
    CaptureIfAsked();
    SDL_RenderPresent(renderer);
    mFence->AfterPresent();
    ++mFramesPresented;
    // A long screen that keeps making rasters (tweens, zooms) must not wait
    // for the next screen change to keep the folder within its budget.
    if (mFramesPresented % kFramesBetweenDiskTrims == 0) mTrimmer->Start();
    // A screen that rasterises fast fills the folder faster than that.
    mTrimmer->StartIfGrown();
    if (mFramesPresented == 1) {
        mFence->WaitForDrawn();
        double ms = (desktop::FrameClock::SteadySeconds() - kProcessStart) * 1000;
        Log::Info("First frame drawn after " + std::to_string(static_cast<long>(ms + 0.5)) + " ms");
    }
    // The first frame the player sees whole: pictures drawn, none still coming.
    if (!mCompleteFrameTold && mPictures->rasterCount() > 0 && mPictures->rastersUnderWay() == 0) {
        mCompleteFrameTold = true;
        mFence->WaitForDrawn();
        double ms = (desktop::FrameClock::SteadySeconds() - kProcessStart) * 1000;
        Log::Info("First frame with all its pictures drawn after " +
                  std::to_string(static_cast<long>(ms + 0.5)) + " ms");
    }
}

void DesktopBackend::WaitForDrawn() {
    // Without a fence the renderer was not taken over yet, so no frame has been presented and
    // there is nothing to wait for.
    if (mFence) mFence->WaitForDrawn();
}

void DesktopBackend::Reclaim() {
    if (!mPictures) return;
    mPictures->DropNotDrawnSince(mLastReclaimFrame);
    mPictures->DropOthersAtNextNewPictures();
    // Kept at the next change: what the frames from now on draw.
    mLastReclaimFrame = mPictures->frame() + 1;
    mTrimmer->Start();
}

// The cache exists only after Ready(), so the first call may block until a renderer made in the
// background is finished.
desktop::PictureCache& DesktopBackend::pictures() {
    Ready();
    return *mPictures;
}

desktop::SceneDrawer& DesktopBackend::drawer() {
    Ready();
    return *mDrawer;
}

desktop::TextCache& DesktopBackend::texts() {
    Ready();
    return *mTexts;
}

void DesktopBackend::EndFrame(World& world) {
    if (auto rumble = world.input().TakeRumble()) mPads->Rumble(*rumble);
    // The sound device opens once the first frame is shown, so its start-up
    // never delays the first picture; voices started meanwhile play from then.
    if (mOptions.mixer && !mAudioTried) {
        mAudioTried = true;
        mAudio = std::make_unique<AudioDevice>(*mOptions.mixer);
        if (!mAudio->Open()) mAudio.reset();
    }
}

// One read of the frame serves both kinds of request, and both are cleared even when the read
// fails, so a failure is not repeated on the next frame.
void DesktopBackend::CaptureIfAsked() {
    if (!mCaptureNext && !mScreenshotFile) return;
    mLastFrame = desktop::CaptureFrame(mWindow->renderer());
    mCaptureNext = false;
    if (!mScreenshotFile) return;
    std::filesystem::path file = std::move(*mScreenshotFile);
    // Moving the path out leaves the optional still engaged; without this reset every later frame
    // would be captured again.
    mScreenshotFile.reset();
    if (!mLastFrame) {
        Log::Error("Screenshot " + file.string() + " not written: the frame could not be read");
        return;
    }
    if (mLastFrame->SavePng(file)) Log::Info("Screenshot written to " + file.string());
}

void DesktopBackend::SetFocusListener(std::function<void(bool focused)> listener) {
    mFocus->SetListener(std::move(listener));
}

int DesktopBackend::padsConnected() const {
    return mPads ? mPads->count() : 0;
}

void DesktopBackend::SetHiddenListener(std::function<void(bool hidden)> listener) {
    mFocus->SetHiddenListener(std::move(listener));
}

bool DesktopBackend::focused() const {
    return mFocus->state().focused();
}

bool DesktopBackend::minimised() const {
    return mFocus->state().minimised;
}

std::filesystem::path DesktopBackend::DefaultPictureDiskCache() {
    return desktop::RasterDiskCache::DefaultFolder();
}

// Before the picture cache exists the folder is kept in the options, from which Ready() passes it
// on; afterwards only the cache is told.
void DesktopBackend::SetAssetsRoot(std::filesystem::path root) {
    if (mPictures)
        mPictures->SetRoot(std::move(root));
    else
        mOptions.assetsRoot = std::move(root);
}

// Only one file is remembered: a second request before the next drawn frame replaces the first.
void DesktopBackend::RequestScreenshot(std::filesystem::path file) {
    mScreenshotFile = std::move(file);
}

Vec2 DesktopBackend::displaySize() const {
    return mWindow->pixelSize();
}

void DesktopBackend::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(mWindow->window(), width, height);
}

void DesktopBackend::ToggleFullscreen() {
    mWindow->ToggleFullscreen();
}

bool DesktopBackend::fullscreen() const {
    return mWindow->fullscreen();
}

WindowPlacement DesktopBackend::windowPlacement() const {
    return mWindow->placement();
}

bool DesktopBackend::offscreen() const {
    return mWindow->offscreen();
}

bool DesktopBackend::audioOpen() const {
    return mAudio && mAudio->isOpen();
}

const std::string& DesktopBackend::rendererName() {
    return mWindow->rendererName();
}

}  // namespace engine
