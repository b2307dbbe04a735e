#include "app/game_app.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/autoplay/autoplayer.h"
#include "app/install/data_folder.h"
#include "app/replay.h"
#include "app/settings/window_settings.h"
#include "app/sound_hold.h"
#include "app/start_screen.h"
#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/resources.h"
#include "engine/backend/desktop/desktop_backend.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/interface_system.h"
#include "shell/pause/pause_menu.h"

namespace app {
namespace {

constexpr engine::Vec2 kDesign{1920, 1080};

// Runs on a real screen remember their window; offscreen and screenless runs
// (screenshots, tests) neither read nor change what the player left.
bool RemembersWindow() {
#if defined(__EMSCRIPTEN__)
    return false;  // the page sizes the game
#else
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::string_view name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
#endif
}

// Replay points are in the design space; the display may be any size.
engine::Vec2 DesignToDisplay(engine::Vec2 point, engine::Vec2 display) {
    return {point.x * display.x / kDesign.x, point.y * display.y / kDesign.y};
}
engine::Vec2 DisplayToDesign(engine::Vec2 point, engine::Vec2 display) {
    if (display.x <= 0 || display.y <= 0) return point;
    return {point.x * kDesign.x / display.x, point.y * kDesign.y / display.y};
}

// Any replay that cannot be read, a folder included, stops the run before it
// starts: a run without its input would play on for ever.
bool ReadReplay(const std::string& path, std::vector<ReplayCommand>& commands) {
    auto refuse = [&path](const std::string& why) {
        std::cerr << "vevo: cannot read the replay file " << path << ": " << why << "\n\n"
                  << Usage();
        return false;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return refuse("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(std::strerror(errno));
    ReplayParse parsed = ParseReplay(in);
    if (!parsed.error.empty()) {
        std::cerr << "vevo: " << path << ", " << parsed.error << "\n\n" << Usage();
        return false;
    }
    commands = std::move(parsed.commands);
    return true;
}

// When the window goes out of the player's hands: a scene with the pause
// overlay pauses as Escape would; elsewhere the sound holds until focus returns.
void OnFocusChange(engine::World& world, SoundHold& hold, bool focused) {
    game::PauseMenu* pause = world.FindFirst<game::PauseMenu>();
    if (!focused && pause) pause->OnFocusLost();
    // During a scene change the overlay may not hold the game: then the
    // sound holds too.
    hold.OnFocus(focused, pause && pause->holdsTheGame());
}

void ApplySoundHold(engine::World& world, const SoundHold& hold) {
    auto& mixer = world.system<engine::AudioSystem>().mixer();
    if (mixer.allPaused() != hold.held()) mixer.SetAllPaused(hold.held());
}

class Session {
  public:
    explicit Session(const Options& options) : mOptions(options) {}

    int Run();
    // The pieces of Run, for a loop that is not ours (the browser's): the
    // set-up (an exit status when the run cannot start), one frame (false
    // once the run is over), and what ends the run (its exit status).
    std::optional<int> Start() { return SetUp(); }
    bool Frame();
    int Finish();
    std::optional<engine::Vec2> Locate(const std::string& name) {
        return mWorld.input().LocateElement(name);
    }

  private:
    // The exit status when the run cannot start: 2 for the player's input
    // (a broken replay, a file that cannot be written), 1 for the machine.
    std::optional<int> SetUp();
    bool SetUpDesktop();
    void Screenshot(const std::string& file);
    bool FrameDone();

    const Options& mOptions;
    std::filesystem::path mDataFolder;
    std::filesystem::path mWindowSettings;
    engine::World mWorld;
    std::vector<ReplayCommand> mReplay;
    std::unique_ptr<engine::HeadlessBackend> mHeadless;
    std::unique_ptr<engine::DesktopBackend> mDesktop;
    engine::InputScript mDesktopScript;
    std::unique_ptr<ReplayRecorder> mRecorder;
    std::unique_ptr<autoplay::Autoplayer> mAutoplayer;
    std::optional<ScreenStarter> mStarter;
    SoundHold mSoundHold;
    bool mScreenshotTaken = false;
};

std::optional<int> Session::SetUp() {
    constexpr int kBadInput = 2, kNoMachine = 1;
    if (!mOptions.replayFile.empty() && !ReadReplay(mOptions.replayFile, mReplay)) return kBadInput;
    DataFolderSearch data = FindDataFolder();
    if (!data.found) {
        std::cerr << "vevo: " << DataFolderMissing(data) << "\n";
        return kNoMachine;
    }
    mDataFolder = *data.found;
    engine::Resources::SetRoot(mDataFolder / "audio");
    if (!mOptions.dataDir.empty()) engine::Application::SetDataFolder(mOptions.dataDir);
    engine::Random::SetFixedSeed(mOptions.seed ? std::optional<std::uint32_t>(*mOptions.seed)
                                               : std::nullopt);
    mWorld.system<engine::InterfaceSystem>();
    auto& audio = mWorld.system<engine::AudioSystem>();
    if (mOptions.headless) {
        mHeadless = std::make_unique<engine::HeadlessBackend>();
        if (!mOptions.audioOutFile.empty() && !audio.RecordTo(mOptions.audioOutFile)) {
            std::cerr << "vevo: cannot write the audio file " << mOptions.audioOutFile << "\n\n"
                      << Usage();
            return kBadInput;
        }
        if (!mOptions.screenshotFile.empty())
            engine::Log::Warning(
                "Screenshots need the renderer: run without --headless, with "
                "SDL_VIDEODRIVER=offscreen when there is no display");
    } else if (!SetUpDesktop()) {
        return kNoMachine;
    }
    engine::InputScript& script = mHeadless ? mHeadless->script() : mDesktopScript;
    ScheduleReplay(
        mReplay, script, [this](const std::string& file) { Screenshot(file); },
        [] { engine::Application::Quit(); });
    if (!mOptions.recordFile.empty()) {
        mRecorder = std::make_unique<ReplayRecorder>(mOptions.recordFile, [this](engine::Vec2 p) {
            return DisplayToDesign(p, mWorld.input().displaySize());
        });
        if (!mRecorder->ok()) {
            std::cerr << "vevo: cannot write the replay file " << mOptions.recordFile << ": "
                      << mRecorder->error() << "\n";
            return kBadInput;
        }
    }
    if (mOptions.autoplay) {
        using Mode = autoplay::Hands::Mode;
        const Mode mode = mOptions.input == "keys"  ? Mode::Keys
                          : mOptions.input == "pad" ? Mode::Pad
                                                    : Mode::Pointer;
        mAutoplayer =
            std::make_unique<autoplay::Autoplayer>(mWorld, mOptions.seed.value_or(1), mode);
        // A pad player's pad is plugged in before the game starts.
        if (mode == Mode::Pad) mWorld.input().PadAdded();
    }
    content::RegisterScenes(mWorld.sceneLoader(), {.debugControls = mOptions.debug});
    if (mOptions.startScreen) mStarter.emplace(*mOptions.startScreen);
    if (!mWorld.LoadScene("Main")) return kNoMachine;
    return std::nullopt;
}

bool Session::SetUpDesktop() {
    auto& audio = mWorld.system<engine::AudioSystem>();
    engine::DesktopOptions desktop;
    desktop.windowWidth = mOptions.windowWidth;
    desktop.windowHeight = mOptions.windowHeight;
    desktop.fullscreen = mOptions.fullscreen;
    if (RemembersWindow()) {
        mWindowSettings = WindowSettingsFile();
        engine::WindowPlacement last = LoadWindowSettings(mWindowSettings);
        // What the command line asks for wins over what was remembered.
        if (!mOptions.windowSizeGiven) {
            desktop.windowWidth = last.width;
            desktop.windowHeight = last.height;
            desktop.fullscreen = mOptions.fullscreen || last.fullscreen;
        }
        desktop.windowX = last.x;
        desktop.windowY = last.y;
    }
    desktop.title = "Vevo";
#if !defined(__EMSCRIPTEN__)
    // (SDL's hints from the environment; one the player set stays.)
    setenv("SDL_VIDEO_X11_WMCLASS", VEVO_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", VEVO_APP_ID, 0);
#endif
    desktop.assetsRoot = mDataFolder / "pictures";
    // A data folder made by hand may lack these: the system's stand in.
    std::error_code ec;
    if (std::filesystem::is_regular_file(mDataFolder / "vevo.png", ec))
        desktop.iconFile = mDataFolder / "vevo.png";
    if (std::filesystem::is_regular_file(mDataFolder / "fonts" / "DejaVuSans.ttf", ec))
        desktop.fontFile = mDataFolder / "fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(mDataFolder / "fonts" / "DejaVuSans-Bold.ttf", ec))
        desktop.boldFontFile = mDataFolder / "fonts" / "DejaVuSans-Bold.ttf";
#if !defined(__EMSCRIPTEN__)
    // (A page's files live in memory: rasters kept there would only cost time.)
    desktop.pictureDiskCache = engine::DesktopBackend::DefaultPictureDiskCache();
#endif
    // Offscreen the renderer is made while the first frame is built.
    desktop.rendererInBackground = true;
    desktop.mixer = &audio.mixer();
    desktop.rumble = mOptions.rumble;
    audio.SetOutput(engine::AudioSystem::Output::Device);
    mDesktop = engine::DesktopBackend::Create(desktop);
    if (!mDesktop) {
        audio.SetOutput(engine::AudioSystem::Output::Simulated);
        return false;
    }
    mDesktop->SetClearColor({0.99f, 0.93f, 0.85f, 1});
    mDesktop->SetFocusListener([this](bool focused) {
        OnFocusChange(mWorld, mSoundHold, focused);
        ApplySoundHold(mWorld, mSoundHold);
    });
    // Straight from the page's event: a hidden page may get no frame until it shows.
    mDesktop->SetHiddenListener([this](bool hidden) {
        engine::Log::Info(hidden ? "Sent to the background: the sound holds"
                                 : "Back in the foreground");
        mSoundHold.OnHidden(hidden);
        ApplySoundHold(mWorld, mSoundHold);
    });
    return true;
}

void Session::Screenshot(const std::string& file) {
    if (mDesktop) {
        mDesktop->RequestScreenshot(file);
    } else {
        engine::Log::Warning("Screenshot " + file + " skipped: headless runs draw nothing");
    }
}

// After each frame: the recording, the screenshot and the time limit.
bool Session::FrameDone() {
    double now = mWorld.time().unscaledTime;
    if (mRecorder) mRecorder->Capture(now, mWorld.input());
    if (mOptions.screenshotAt && !mScreenshotTaken && now + 1e-9 >= *mOptions.screenshotAt) {
        mScreenshotTaken = true;
        Screenshot(mOptions.screenshotFile);
    }
    return !(mOptions.maxSeconds && now + 1e-9 >= *mOptions.maxSeconds);
}

int Session::Run() {
    if (std::optional<int> failed = SetUp()) return *failed;
    while (Frame()) {
    }
    return Finish();
}

bool Session::Frame() {
    if (engine::Application::QuitRequested()) return false;
    engine::Backend& backend = mHeadless ? static_cast<engine::Backend&>(*mHeadless) : *mDesktop;
    if (!backend.PollEvents(mWorld)) return false;
    double step = backend.FrameStep();
    if (mDesktop) {
        engine::Vec2 display = mWorld.input().displaySize();
        mDesktopScript.Feed(mWorld.time().unscaledTime + step, mWorld.input(),
                            [display](engine::Vec2 p) { return DesignToDisplay(p, display); });
    }
    if (mAutoplayer) mAutoplayer->Feed(mWorld.input());
    mWorld.Step(step, [&] { backend.Present(mWorld); });
    backend.EndFrame(mWorld);
    if (mDesktop && mSoundHold.waitingForResume()) {
        game::PauseMenu* pause = mWorld.FindFirst<game::PauseMenu>();
        mSoundHold.AfterFrame(pause && pause->isPaused());
        ApplySoundHold(mWorld, mSoundHold);
    }
    if (!FrameDone()) return false;
    if (mStarter) mStarter->AfterFrame(mWorld);
    return !(mAutoplayer && (mAutoplayer->stuck() ||
                             mAutoplayer->storiesPlayed() >= static_cast<int>(mOptions.loops)));
}

int Session::Finish() {
    // A screenshot asked for in the last frame is written by one more present.
    if (mDesktop) mDesktop->Present(mWorld);
    if (mDesktop && !mWindowSettings.empty())
        SaveWindowSettings(mWindowSettings, mDesktop->windowPlacement());
    if (mRecorder && !mRecorder->Close()) {
        std::cerr << "vevo: the replay file " << mOptions.recordFile
                  << " was not fully written: " << mRecorder->error() << "\n";
        return 1;
    }
    // An autoplay stuck on a screen fails the run.
    if (mAutoplayer && mAutoplayer->stuck()) return 1;
    return 0;
}

}  // namespace

#if defined(__EMSCRIPTEN__)
namespace {
Session* gWebSession = nullptr;
}  // namespace

// For the page's tests, as a replay's "tap Name": where the interface element
// of that name that catches presses is, "X Y" in canvas pixels, else "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* vevo_locate(const char* name) {
    static std::string answer;
    answer.clear();
    if (!gWebSession || !name) return answer.c_str();
    if (std::optional<engine::Vec2> point = gWebSession->Locate(name))
        answer = std::to_string(point->x) + " " + std::to_string(point->y);
    return answer.c_str();
}

// The browser runs one frame each time it shows one: the session outlives
// this call, and a frame must never wait or sleep.
int RunGame(const Options& options) {
    static const Options kept = options;
    static Session* session = new Session(kept);
    if (std::optional<int> failed = session->Start()) return *failed;
    gWebSession = session;
    emscripten_set_main_loop(
        [] {
            if (session->Frame()) return;
            emscripten_cancel_main_loop();
            session->Finish();
            // A page cannot close itself: it says the game has ended.
            EM_ASM({
                if (Module['onGameEnded']) Module['onGameEnded']();
            });
        },
        0, false);
    return 0;
}
#else
int RunGame(const Options& options) {
    Session session(options);
    return session.Run();
}
#endif

}  // namespace app
