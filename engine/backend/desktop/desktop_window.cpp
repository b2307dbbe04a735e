#include "engine/backend/desktop/desktop_window.h"

#include <SDL_image.h>

#include <string_view>

#include "engine/backend/desktop/desktop_options.h"
#include "engine/backend/desktop/driver_cache_guard.h"
#include "engine/log/log.h"

namespace engine::desktop {
namespace {

constexpr Uint32 kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

void LogNoDisplay(std::string_view reason) {
    Log::Error("No display (" + std::string(reason) +
               "): run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a screen");
}

bool IsScreenlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// SDL falls back to its screenless drivers when it finds no display; that only
// counts as a screen when the user asked for the driver by name.
bool AskedFor(std::string_view driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && SDL_strcasecmp(asked, std::string(driver).c_str()) == 0;
}

// A remembered position is kept only while the window's middle is on a
// display: a monitor unplugged since must not hide the window.
bool OnSomeDisplay(int x, int y, int width, int height) {
    SDL_Point middle{x + width / 2, y + height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.string().c_str());
    if (!icon) {
        Log::Warning("Cannot read the window icon " + file.string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const DesktopOptions& options) {
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
#if !defined(__EMSCRIPTEN__)
    GuardDriverShaderCache();  // before anything can open the driver
#endif
    if (SDL_InitSubSystem(kVideoSubsystems) != 0) {
        LogNoDisplay(SDL_GetError());
        return nullptr;
    }
    self->mVideoStarted = true;
    std::string_view driver = SDL_GetCurrentVideoDriver();
    if (IsScreenlessDriver(driver) && !AskedFor(driver)) {
        LogNoDisplay("SDL found only its " + std::string(driver) + " driver");
        return nullptr;
    }
    self->mOffscreen = IsScreenlessDriver(driver);
    // SVG needs no start-up; PNG's is paired with IMG_Quit so nothing is left over.
    IMG_Init(IMG_INIT_PNG);
    self->mImageStarted = true;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.windowX && options.windowY &&
        OnSomeDisplay(*options.windowX, *options.windowY, options.windowWidth,
                      options.windowHeight)) {
        x = *options.windowX;
        y = *options.windowY;
    }
    self->mWindow.reset(SDL_CreateWindow(options.title.c_str(), x, y, options.windowWidth,
                                         options.windowHeight, flags));
    if (!self->mWindow) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SetIcon(self->mWindow.get(), options.iconFile);
    // Opened fullscreen, it leaves fullscreen at the size and place asked for.
    self->mWindowed.width = options.windowWidth;
    self->mWindowed.height = options.windowHeight;
    if (x != SDL_WINDOWPOS_CENTERED) {
        self->mWindowed.x = x;
        self->mWindowed.y = y;
    }
    // Offscreen only: with a real display the other thread's GL calls could
    // meet this thread's event polling on the display connection.
    if (options.rendererInBackground && self->mOffscreen) {
        self->StartRendererInBackground(options.vsync);
        return self;
    }
    if (!self->CreateRenderer(options.vsync)) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return self;
}

void DesktopWindow::StartRendererInBackground(bool wantVsync) {
    mWantVsync = wantVsync;
    mRendererThread = SDL_CreateThread(&DesktopWindow::MakeRendererThread, "vevo renderer", this);
    if (!mRendererThread) mRendererMade = CreateRenderer(wantVsync);
}

int DesktopWindow::MakeRendererThread(void* data) {
    auto& self = *static_cast<DesktopWindow*>(data);
    self.mRendererMade = self.CreateRenderer(self.mWantVsync);
    if (!self.mRendererMade) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return 0;
    }
    // A first draw here compiles the rasteriser's shaders off the main thread.
    SDL_Renderer* renderer = self.mRenderer.get();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect dot{0, 0, 1, 1};
    SDL_RenderFillRect(renderer, &dot);
    if (SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        SDL_RenderCopy(renderer, texture, nullptr, &dot);
        Uint32 pixel = 0;
        SDL_RenderReadPixels(renderer, &dot, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        SDL_DestroyTexture(texture);
    }
    // A GL context is current on one thread at a time: hand it over.
    self.mContext = SDL_GL_GetCurrentContext();
    if (self.mContext) SDL_GL_MakeCurrent(self.mWindow.get(), nullptr);
    return 0;
}

SDL_Renderer* DesktopWindow::renderer() {
    if (mRendererThread) {
        SDL_WaitThread(mRendererThread, nullptr);
        mRendererThread = nullptr;
        if (mContext) SDL_GL_MakeCurrent(mWindow.get(), mContext);
        if (!mRendererMade) mRenderer.reset();
    }
    return mRenderer.get();
}

bool DesktopWindow::CreateRenderer(bool wantVsync) {
    // Batching is on by default only while no renderer is forced; keep it on.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL's own order: a GL renderer first (on a machine without a GPU, as under
    // the offscreen driver, Mesa rasterises it on the processor, many times
    // faster than SDL's "software" renderer at turning sprites), then SDL's
    // software renderer. SDL_RENDER_DRIVER=software forces the latter.
    int index = -1;
    Uint32 flags = 0;
    // Offscreen, SDL would show a software frame through a second, GL
    // renderer: slower by far, and for nothing.
    if (mOffscreen)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (wantVsync && !mOffscreen) flags |= SDL_RENDERER_PRESENTVSYNC;
    mRenderer.reset(SDL_CreateRenderer(mWindow.get(), index, flags));
    if (!mRenderer && (flags & SDL_RENDERER_PRESENTVSYNC)) {
        flags &= ~Uint32{SDL_RENDERER_PRESENTVSYNC};
        mRenderer.reset(SDL_CreateRenderer(mWindow.get(), index, flags));
    }
    if (!mRenderer) return false;

    SDL_RendererInfo info;
    SDL_GetRendererInfo(mRenderer.get(), &info);
    mRendererName = info.name;
    // The software renderer lists vsync among its flags whether or not it was asked for.
    mVsync = (flags & SDL_RENDERER_PRESENTVSYNC) && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_SetRenderDrawBlendMode(mRenderer.get(), SDL_BLENDMODE_BLEND);
    return true;
}

DesktopWindow::~DesktopWindow() {
    renderer();  // a renderer still being made is waited for, then freed
    mRenderer.reset();
    mWindow.reset();
    if (mImageStarted) IMG_Quit();
    if (mVideoStarted) SDL_QuitSubSystem(kVideoSubsystems);
}

Vec2 DesktopWindow::pixelSize() const {
    int w = 0, h = 0;
    if (mRendererThread || !mRenderer)
        SDL_GetWindowSizeInPixels(mWindow.get(), &w, &h);
    else
        SDL_GetRendererOutputSize(mRenderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 DesktopWindow::pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow.get(), &w, &h);
    Vec2 pixels = pixelSize();
    if (w <= 0 || h <= 0) return {1, 1};
    return {pixels.x / static_cast<float>(w), pixels.y / static_cast<float>(h)};
}

void DesktopWindow::ToggleFullscreen() {
    bool leaving = fullscreen();
    if (!leaving) mWindowed = WindowedNow();
    Uint32 mode = leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(mWindow.get(), mode) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Back to the window it was (or was asked to be, when it opened
    // fullscreen): not every system restores it by itself.
    if (leaving) {
        SDL_SetWindowSize(mWindow.get(), mWindowed.width, mWindowed.height);
        if (mWindowed.x && mWindowed.y)
            SDL_SetWindowPosition(mWindow.get(), *mWindowed.x, *mWindowed.y);
    }
}

bool DesktopWindow::fullscreen() const {
    return (SDL_GetWindowFlags(mWindow.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowPlacement DesktopWindow::WindowedNow() const {
    WindowPlacement now;
    SDL_GetWindowSize(mWindow.get(), &now.width, &now.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(mWindow.get(), &x, &y);
    now.x = x;
    now.y = y;
    return now;
}

WindowPlacement DesktopWindow::placement() const {
    // While fullscreen the window's own size is the display's: the size to
    // come back to is the one it had before.
    WindowPlacement placement = fullscreen() ? mWindowed : WindowedNow();
    placement.fullscreen = fullscreen();
    return placement;
}

}  // namespace engine::desktop
