// One screen of the game drawn offscreen (1920 x 1080 unless told), beside a
// blank window cleared and finished in the same run as the floor:
//   entry:  the longest frame of the screen's first second (its scene's
//           pictures rasterised or read back, its objects made);
//   steady: the frames after that, for --seconds of game time or until the
//           screen ends: processor time per drawn frame, drawn frames per
//           second, the longest frame;
//   peak:   the process's peak resident memory.
// Frames advance by a fixed 1/60 s of game time whatever they cost, with a
// fixed seed, so two runs (or two builds) draw the same pictures: --shot
// writes the frame at given seconds after the screen's start, for comparing
// builds. Each frame is waited for until drawn before the next starts.
//
//   screen_draw_bench --screen N [--size WxH] [--seconds S] [--picture-cache DIR]
//                     [--shot PREFIX --shot-at S1,S2,...] [--list]
//
// --list prints the seen items of the last frame, bottom first, marking the
// ones drawn as the still composite.
//
// Offscreen, SDL picks a GL renderer, which Mesa rasterises on the processor;
// SDL_RENDER_DRIVER=software measures SDL's own software renderer instead.
// bench/run_screen_draw_bench.sh runs every screen with both renderers.
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/start_screen.h"
#include "bench/process_usage.h"
#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/backend/desktop/desktop_backend.h"
#include "engine/backend/desktop/picture_cache.h"
#include "engine/backend/desktop/scene_drawer.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/interface_system.h"
#include "shell/screens_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60.0;
constexpr double kEntrySeconds = 1.0;
constexpr int kBlankFrames = 120;

struct Settings {
    int screen = -1;
    int width = 1920, height = 1080;
    double seconds = 6.0;
    std::filesystem::path pictureCache;
    std::string shotPrefix;
    std::vector<double> shotAt;
    bool list = false;
};

using bench::PeakMegabytes;
using bench::ProcessorSeconds;

// Frames of one stretch: wall time each, processor time in all.
struct Stretch {
    std::vector<double> frames;
    double cpu = 0, wall = 0;
    double cpuStart = 0;
    Clock::time_point start;

    void Begin() {
        frames.clear();
        start = Clock::now();
        cpuStart = ProcessorSeconds();
    }
    void End() {
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        cpu = ProcessorSeconds() - cpuStart;
    }
    double CpuMsPerFrame() const { return frames.empty() ? 0 : cpu * 1000 / frames.size(); }
    double Fps() const { return wall > 0 ? frames.size() / wall : 0; }
    double LongestMs() const {
        return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    }
};

// One frame, waited for until drawn; its wall time in milliseconds.
double DrawnFrame(engine::World& world, engine::DesktopBackend& backend) {
    Clock::time_point start = Clock::now();
    backend.PollEvents(world);
    world.Step(kStep, [&] { backend.Present(world); });
    backend.EndFrame(world);
    backend.WaitForDrawn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Stretch BlankFloor(engine::DesktopBackend& backend) {
    engine::World blank;
    for (int i = 0; i < 10; ++i)
        DrawnFrame(blank, backend);
    Stretch floor;
    floor.Begin();
    for (int i = 0; i < kBlankFrames; ++i)
        floor.frames.push_back(DrawnFrame(blank, backend));
    floor.End();
    return floor;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    return std::sscanf(std::string(text).c_str(), "%dx%d", &width, &height) == 2 && width > 0 &&
           height > 0;
}

std::vector<double> ParseTimes(const std::string& text) {
    std::vector<double> times;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        times.push_back(std::atof(item.c_str()));
    std::sort(times.begin(), times.end());
    return times;
}

bool Parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--screen" && more) {
            settings.screen = std::atoi(argv[++i]);
        } else if (arg == "--size" && more &&
                   ParseSize(argv[++i], settings.width, settings.height)) {
        } else if (arg == "--seconds" && more) {
            settings.seconds = std::max(0.1, std::atof(argv[++i]));
        } else if (arg == "--picture-cache" && more) {
            settings.pictureCache = argv[++i];
        } else if (arg == "--shot" && more) {
            settings.shotPrefix = argv[++i];
        } else if (arg == "--shot-at" && more) {
            settings.shotAt = ParseTimes(argv[++i]);
        } else if (arg == "--list") {
            settings.list = true;
        } else {
            return false;
        }
    }
    return settings.screen >= 0 && settings.screen <= 13;
}

std::string ShotName(const Settings& settings, double at) {
    char name[64];
    std::snprintf(name, sizeof name, "-s%02d-%dx%d-t%.1f.png", settings.screen, settings.width,
                  settings.height, at);
    return settings.shotPrefix + name;
}

// The seen items of the frame just drawn: kind, picture or text, display
// rectangle, alpha and turn; '*' marks those in the still composite.
void PrintList(engine::World& world, engine::desktop::SceneDrawer& drawer) {
    auto items = engine::BuildDrawList(world).items();
    std::size_t first = drawer.firstSeenItem();
    for (std::size_t i = first; i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        bool isText = item.kind == engine::DrawItem::Kind::Text;
        std::printf("%c %3zu %-40.40s %6.0f x %-6.0f at %6.0f,%-6.0f a %.2f turn %.0f\n",
                    drawer.InComposite(i - first) ? '*' : ' ', i,
                    isText ? ("text: " + item.text).c_str()
                           : (item.picture.empty() ? "(fill)" : item.picture.c_str()),
                    item.size.x, item.size.y, item.centre.x, item.centre.y, item.color.a,
                    item.rotation);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!Parse(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: screen_draw_bench --screen N [--size WxH] [--seconds S] "
                     "[--picture-cache DIR] [--shot PREFIX --shot-at S1,S2,...] [--list]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEchoToStderr(false);
    std::string folder = (std::filesystem::temp_directory_path() / "vevo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    engine::Application::SetDataFolder(folder);
    engine::Random::SetFixedSeed(1);

    engine::DesktopOptions options;
    options.windowWidth = settings.width;
    options.windowHeight = settings.height;
    options.vsync = false;
    options.maxFrameRate = -1;
    options.assetsRoot = VEVO_PICTURES_DIR;
    options.pictureDiskCache = settings.pictureCache;
    auto backend = engine::DesktopBackend::Create(options);
    if (!backend) return 1;
    backend->SetClearColor({0.99f, 0.93f, 0.85f, 1});
    Stretch floor = BlankFloor(*backend);

    engine::World world;
    world.system<engine::InterfaceSystem>();
    content::RegisterScenes(world.sceneLoader());
    if (!world.LoadScene("Main")) return 1;
    app::ScreenStarter starter(settings.screen);
    double started = -1;
    Stretch entry, steady;
    bool inSteady = false;
    // Of the steady frames' seen items, how many the still composite drew.
    double seenItems = 0, stillItems = 0;
    // The pixels each steady frame wrote, in displays (1: each pixel once).
    double drawnDisplays = 0;
    std::size_t mostTextureBytes = 0;
    std::size_t nextShot = 0;
    long rasterisedBefore = 0, compositesBefore = 0;
    // A screen that never starts (a broken scene) ends the run after a minute of game time.
    while (world.time().unscaledTime < 60) {
        double now = world.time().unscaledTime;
        auto* flow = world.FindFirst<game::ScreensManager>();
        if (started < 0 && starter.done() && flow && flow->currentScreen == settings.screen) {
            started = now;
            entry.Begin();
        }
        double since = started < 0 ? -1 : now - started;
        if (!inSteady && since >= kEntrySeconds) {
            inSteady = true;
            entry.End();
            steady.Begin();
            rasterisedBefore = backend->pictures().rasterisations();
            compositesBefore = backend->drawer().compositesMade();
        }
        if (since >= kEntrySeconds + settings.seconds) break;
        // A screen shorter than the run ends on its own: what follows (the
        // menu it goes back to) is another screen's entry, not its steady play.
        if (started >= 0 && flow && flow->currentScreen != settings.screen) break;
        if (since >= 0 && nextShot < settings.shotAt.size() &&
            since + 1e-9 >= settings.shotAt[nextShot]) {
            backend->RequestScreenshot(ShotName(settings, settings.shotAt[nextShot]));
            ++nextShot;
        }
        double ms = DrawnFrame(world, *backend);
        if (!starter.done()) starter.AfterFrame(world);
        if (since >= 0) (inSteady ? steady : entry).frames.push_back(ms);
        mostTextureBytes = std::max(mostTextureBytes, backend->pictures().bytes());
        if (inSteady) {
            engine::desktop::SceneDrawer& drawer = backend->drawer();
            stillItems += static_cast<double>(drawer.compositedItems());
            seenItems += static_cast<double>(drawer.seenItems());
            drawnDisplays += drawer.drawnDisplays();
        }
    }
    steady.End();
    if (started < 0) {
        std::fprintf(stderr, "screen %d never started\n", settings.screen);
        return 1;
    }
    long rasterised = backend->pictures().rasterisations() - rasterisedBefore;
    std::printf(
        "screen %2d %s %dx%d: blank %.2f ms cpu %.0f fps | entry longest %.1f ms | steady cpu "
        "%.2f ms/frame (%.1fx blank) %.1f fps longest %.1f ms rasterised %ld | peak %.0f MB | "
        "still %.0f%% of items | pictures at most %.0f MB | drawn %.2f displays/frame, composite "
        "made %ld times\n",
        settings.screen, backend->rendererName().c_str(), settings.width, settings.height,
        floor.CpuMsPerFrame(), floor.Fps(), entry.LongestMs(), steady.CpuMsPerFrame(),
        floor.CpuMsPerFrame() > 0 ? steady.CpuMsPerFrame() / floor.CpuMsPerFrame() : 0,
        steady.Fps(), steady.LongestMs(), rasterised, PeakMegabytes(),
        seenItems > 0 ? 100 * stillItems / seenItems : 0,
        static_cast<double>(mostTextureBytes) / (1 << 20),
        steady.frames.empty() ? 0 : drawnDisplays / static_cast<double>(steady.frames.size()),
        backend->drawer().compositesMade() - compositesBefore);
    if (settings.list) PrintList(world, backend->drawer());
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
