/*
 * Runs the desktop backend without a real screen and checks opening, window placement, input,
 * focus, pacing, drawing, screenshots and sound. The usual path is to open a backend, give a world
 * a scene and run frames in a fixed order: PollEvents moves SDL's queued events and the display
 * size into the world's input, Step advances the world and calls Present from inside, and EndFrame
 * closes the frame. SDL's event queue and the environment belong to the whole process, so events
 * are pushed without naming a backend, and changed variables must be put back.
 */
#include "engine/backend/desktop/desktop_backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "desktop_test_support.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using testing::Near;
using testing::OpenOffscreen;
using testing::TempAssets;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
  public:
    // Saves the old value as a copy before changing it, with an empty optional for a variable that
    // was not set; a null value unsets. Returns itself, so calls can be chained.
    ScopedEnv& Set(const char* name, const char* value) {
        const char* old = getenv(name);
        mSaved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        return *this;
    }
    ~ScopedEnv() {
        // Newest first, which matters when one name is set twice: going from a to b to c saves a,
        // then b; undone in the order saved, b would be put back last and stay.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

void Push(SDL_Event event) {
    // SDL copies the event into its queue, so the parameter may die here. It returns 1 when queued
    // and 0 when a filter dropped the event. A failed ASSERT leaves only this helper, not the test
    // that called it.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// One frame as the game loop runs it.
void RunFrame(World& world, DesktopBackend& backend) {
    // Input has to be in the world before Step uses it. Present is handed over as a callback, so
    // the frame is drawn within Step, when the world calls for it.
    backend.PollEvents(world);
    world.Step(backend.FrameStep(), [&] { backend.Present(world); });
    backend.EndFrame(world);
}

TEST(DesktopBackend, WithoutADisplayOneLineNamesTheWaysOut) {
    struct Case {
        const char* name;
        const char* driver;
    };
    // Asked for a display that is not there; nothing asked, so SDL would fall
    // back to a screenless driver on its own.
    for (Case c : {Case{"x11 without a display", "x11"}, Case{"no driver named", nullptr}}) {
        ScopedEnv env;
        // Both display variables go in each case, so neither X11 nor Wayland has anything to
        // connect to, even on a machine with a desktop.
        env.Set("SDL_VIDEODRIVER", c.driver)
            .Set("DISPLAY", nullptr)
            .Set("WAYLAND_DISPLAY", nullptr);
        LogCapture capture;
        EXPECT_EQ(DesktopBackend::Create(), nullptr) << c.name;
        std::vector<std::string> errors = capture.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find("No display"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("--headless"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << errors[0];
    }
}

TEST(DesktopBackend, OffscreenDisplayIsTheWindowSize) {
    LogCapture capture;
    auto backend = OpenOffscreen(1280, 720);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(backend->offscreen());
    EXPECT_FALSE(backend->fullscreen());
    EXPECT_EQ(backend->displaySize(), Vec2(1280, 720));
    World world;
    world.CreateScene("Test");
    backend->PollEvents(world);
    EXPECT_EQ(world.input().displaySize(), Vec2(1280, 720));
}

TEST(DesktopBackend, ResizedWindowChangesTheDisplaySize) {
    auto backend = OpenOffscreen(1280, 720);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    backend->SetWindowSize(2340, 1080);
    backend->PollEvents(world);
    EXPECT_EQ(world.input().displaySize(), Vec2(2340, 1080));
}

// What the game remembers of its window: the size and place out of
// fullscreen, kept while fullscreen and given back when it ends.
TEST(DesktopBackend, WindowPlacementSurvivesARoundOfFullscreen) {
    DesktopOptions options;
    options.windowWidth = 640;
    options.windowHeight = 360;
    options.windowX = 12;
    options.windowY = 34;
    auto backend = DesktopBackend::Create(options);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    // Polls first, so that window events caused by a toggle are handled before the placement is
    // read. The size and place must stay those of the window while fullscreen; only the flag
    // changes.
    auto expect = [&](bool fullscreen, const char* when) {
        backend->PollEvents(world);
        WindowPlacement placement = backend->windowPlacement();
        EXPECT_EQ(placement.width, 640) << when;
        EXPECT_EQ(placement.height, 360) << when;
        EXPECT_EQ(placement.x, 12) << when;
        EXPECT_EQ(placement.y, 34) << when;
        EXPECT_EQ(placement.fullscreen, fullscreen) << when;
    };
    expect(false, "opened");
    backend->ToggleFullscreen();
    expect(true, "fullscreen");
    backend->ToggleFullscreen();
    expect(false, "back");
}

// Opened fullscreen, it comes back to the size it was given; a place off
// every display (a monitor unplugged since) is not used.
TEST(DesktopBackend, OpenedFullscreenOrOffTheDisplaysTheWindowStillShows) {
    DesktopOptions options;
    options.windowWidth = 800;
    options.windowHeight = 450;
    options.windowX = 50000;
    options.windowY = 50000;
    options.fullscreen = true;
    auto backend = DesktopBackend::Create(options);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(backend->windowPlacement().fullscreen);
    backend->ToggleFullscreen();
    World world;
    world.CreateScene("Test");
    backend->PollEvents(world);
    WindowPlacement placement = backend->windowPlacement();
    EXPECT_FALSE(placement.fullscreen);
    EXPECT_EQ(placement.width, 800);
    EXPECT_EQ(placement.height, 450);
    EXPECT_NE(placement.x, 50000);
}

// The icon is optional: one that cannot be read is one warning, and the
// window opens all the same.
TEST(DesktopBackend, AnUnreadableIconIsOneWarning) {
    TempAssets assets;
    assets.WriteFile("icon.png", "not a picture");
    // One file is there but is no image, the other is missing; both ways of failing must give the
    // same single warning.
    for (const std::filesystem::path& icon :
         {assets.root() / "icon.png", assets.root() / "none.png"}) {
        LogCapture capture;
        DesktopOptions options;
        options.iconFile = icon;
        auto backend = DesktopBackend::Create(options);
        ASSERT_TRUE(backend);
        EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 1u) << icon;
    }
    LogCapture capture;
    DesktopOptions options;
    options.iconFile = assets.root() / "good.svg";
    assets.WriteFile("good.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                     "<rect width='16' height='16' fill='#FF6B57'/></svg>");
    ASSERT_TRUE(DesktopBackend::Create(options));
    EXPECT_TRUE(capture.texts(LogLevel::Warning).empty());
}

TEST(DesktopBackend, PushedEventsReachTheFramesInput) {
    auto backend = OpenOffscreen(1280, 720);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    backend->PollEvents(world);  // the window's own start-up events

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 300;
    down.button.y = 200;
    Push(down);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    Push(back);
    EXPECT_TRUE(backend->PollEvents(world));
    ASSERT_EQ(world.input().pointerEvents().size(), 1u);
    EXPECT_EQ(world.input().pointerEvents()[0].position, Vec2(300, 200));
    EXPECT_TRUE(world.input().GetKeyDown(Key::Escape));

    // The next frame starts clean.
    EXPECT_TRUE(backend->PollEvents(world));
    EXPECT_TRUE(world.input().pointerEvents().empty());
    EXPECT_FALSE(world.input().GetKeyDown(Key::Escape));
    // No key-up was pushed, so the key still counts as held, while GetKeyDown is true only in the
    // frame of the press.
    EXPECT_TRUE(world.input().GetKey(Key::Escape));
}

TEST(DesktopBackend, ClosingTheWindowEndsTheLoop) {
    auto backend = OpenOffscreen(640, 360);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    long frames = 0;
    long ran = RunGameLoop(world, *backend, [&] {
        // Pushed when the third frame is asked for and seen by that frame's poll, so two frames
        // count as run. The limit of 100 keeps a loop that misses the event from going on forever.
        if (++frames == 3) Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
        return frames < 100;
    });
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(backend->PollEvents(world)) << "stays closed";
}

TEST(DesktopBackend, FocusListenerHearsLossAndReturn) {
    auto backend = OpenOffscreen(640, 360);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    std::vector<bool> heard;
    backend->SetFocusListener([&](bool focused) { heard.push_back(focused); });
    backend->PollEvents(world);
    // Drops what opening the window reported, so only the pushed events count below.
    heard.clear();

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    backend->PollEvents(world);
    EXPECT_FALSE(backend->focused());
    EXPECT_TRUE(backend->minimised());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    backend->PollEvents(world);
    EXPECT_TRUE(backend->focused());
    // Four events, two calls: losing focus and being minimised are heard as one loss, and
    // restoring and gaining focus as one return.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(DesktopBackend, FrameStepIsRealTimeCutAtTheLimit) {
    DesktopOptions options;
    options.maxFrameStep = 0.05;
    auto backend = DesktopBackend::Create(options);
    ASSERT_TRUE(backend);
    // Starts the measurement; how long the backend took to open is of no interest, so the value is
    // dropped.
    backend->FrameStep();
    SDL_Delay(20);
    double step = backend->FrameStep();
    // A millisecond of slack under the 20 ms delay. A slow machine cannot break the upper bound,
    // because a longer step is cut to 0.05, as the 80 ms delay then shows.
    EXPECT_GE(step, 0.019);
    EXPECT_LE(step, 0.05);
    SDL_Delay(80);
    EXPECT_DOUBLE_EQ(backend->FrameStep(), 0.05);
}

TEST(DesktopBackend, OffscreenFramesArePacedToSixtyAGameSecond) {
    // Without vsync nothing else holds the loop back: unpaced, the offscreen
    // driver presents thousands of frames a second and the rasteriser falls behind.
    auto backend = OpenOffscreen(640, 360);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    long frames = RunGameLoop(world, *backend, [&] { return world.time().unscaledTime < 1.0; });
    // One second at sixty frames gives about 60. The upper bound leaves little room, as it is the
    // pacing under test, while the lower one allows for a slow machine.
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 63);
    EXPECT_EQ(backend->framesPresented(), frames);
}

TEST(DesktopBackend, OffscreenRendererMadeInTheBackgroundDrawsTheFirstFrame) {
    DesktopOptions options;
    options.windowWidth = 320;
    options.windowHeight = 180;
    options.rendererInBackground = true;
    LogCapture capture;
    auto backend = DesktopBackend::Create(options);
    ASSERT_TRUE(backend);
    // Set while the renderer may still be in the making; the first frame must have the colour all
    // the same.
    backend->SetClearColor({1.0f, 0.5f, 0.0f, 1.0f});
    World world;
    world.CreateScene("Test");
    backend->PollEvents(world);
    EXPECT_EQ(world.input().displaySize(), Vec2(320, 180)) << "known before the renderer is";
    backend->CaptureNextFrame();
    RunFrame(world, *backend);
    ASSERT_TRUE(backend->lastFrame());
    // The middle of 320 by 180. A colour part of 0.5 becomes 0.5 * 255 = 127.5, so about 128 is
    // expected.
    EXPECT_TRUE(Near(backend->lastFrame()->At(160, 90), 255, 128, 0));
    EXPECT_EQ(backend->framesPresented(), 1);
    bool logged = false;
    // The line goes on after this text, so only its start is compared: rfind from position 0 can
    // match nowhere else.
    for (const std::string& line : capture.texts(LogLevel::Info))
        logged |= line.rfind("First frame drawn after ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(capture.texts(LogLevel::Error).empty());
}

TEST(DesktopBackend, ScreenshotWritesThePresentedFrameAsPng) {
    TempAssets folder;
    auto backend = OpenOffscreen(640, 360);
    ASSERT_TRUE(backend);
    backend->SetClearColor({0.0f, 0.5f, 1.0f, 1.0f});
    World world;
    world.CreateScene("Test");
    std::filesystem::path file = folder.root() / "shot.png";
    LogCapture capture;
    backend->RequestScreenshot(file);
    RunFrame(world, *backend);
    EXPECT_TRUE(capture.Contains("Screenshot written to " + file.string()));

    SDL_Surface* read = IMG_Load(file.string().c_str());
    ASSERT_NE(read, nullptr) << SDL_GetError();
    EXPECT_EQ(read->w, 640);
    EXPECT_EQ(read->h, 360);
    // Converted because a PNG may load in another pixel layout; RGBA32 means the bytes lie in the
    // order red, green, blue, alpha on every machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    // Pixel (100, 100): pitch is the length of a row in bytes and may include padding, so rows are
    // skipped by pitch, not by width, and columns by 4 bytes.
    const Uint8* pixel = static_cast<const Uint8*>(rgba->pixels) + 100 * rgba->pitch + 100 * 4;
    EXPECT_TRUE(Near({pixel[0], pixel[1], pixel[2], pixel[3]}, 0, 128, 255));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);

    // Only the asked-for frame is written.
    std::filesystem::remove(file);
    RunFrame(world, *backend);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(DesktopBackend, ScreenshotToAnUnwritablePlaceLogsAndGoesOn) {
    auto backend = OpenOffscreen(320, 180);
    ASSERT_TRUE(backend);
    World world;
    world.CreateScene("Test");
    LogCapture capture;
    backend->RequestScreenshot("/nonexistent-folder/shot.png");
    RunFrame(world, *backend);
    ASSERT_EQ(capture.texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(capture.texts(LogLevel::Error)[0].rfind(
                  "Screenshot /nonexistent-folder/shot.png not written: ", 0),
              0u);
    // The failed write must not cost the frame.
    EXPECT_EQ(backend->framesPresented(), 1);
}

TEST(DesktopBackend, SoundPlaysThroughTheDeviceOrSilentlyWithoutOne) {
    // Declared before the backends because they are given only its address; locals die in reverse
    // order, so it outlives them.
    Mixer mixer;
    DesktopOptions options;
    options.mixer = &mixer;
    World world;
    world.CreateScene("Test");
    {
        auto backend = DesktopBackend::Create(options);
        ASSERT_TRUE(backend);
        EXPECT_FALSE(backend->audioOpen()) << "not before the first frame is shown";
        RunFrame(world, *backend);
        EXPECT_TRUE(backend->audioOpen()) << "the dummy driver stands in for a card";
    }
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture capture;
    auto backend = DesktopBackend::Create(options);
    ASSERT_TRUE(backend);
    RunFrame(world, *backend);
    // A second frame, so that warning again on each frame would give more than the one warning.
    RunFrame(world, *backend);
    EXPECT_FALSE(backend->audioOpen());
    EXPECT_EQ(capture.texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(backend->framesPresented(), 2);
}

}  // namespace
}  // namespace engine
