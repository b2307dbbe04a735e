// The desktop backend offscreen (1920 x 1080 unless told): frames drawn per
// second, processor time per frame and peak memory, for two scenes:
//   synthetic: 300 turning sprites (8 pictures, each sprite its own size, so
//     100-odd rasters) and 50 interface elements (40 images, 10 labels);
//   menu: the game's own main menu at a first launch, through its fade from
//     black and the earphone message, then settled.
// A frame counts once the rasteriser has finished it (the backend keeps one
// frame in flight; the clock stops after the last one is drawn). Unpaced, the
// frame times show the slowest frame; --paced runs the settled menu at 60 Hz
// and gives the share of one core it takes.
//
//   desktop_bench [--window] [--size WxH] [--frames N] [--scene synthetic|menu|all]
//                 [--paced SECONDS] [--picture-cache DIR]
//
// --picture-cache keeps the rasterised pictures in DIR between runs, as the
// game does: a second run measures a start that finds them there.
//
// Offscreen, SDL picks a GL renderer, which Mesa rasterises on the processor;
// SDL_RENDER_DRIVER=software measures SDL's own software renderer instead.
// --window draws into a real window (vsync off).
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/process_usage.h"
#include "content/scene_list.h"
#include "engine/app_services/application.h"
#include "engine/backend/desktop/desktop_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSprites = 300;
constexpr int kImages = 40;
constexpr int kLabels = 10;
constexpr int kPictures = 8;

class Spinner : public engine::Behaviour {
  public:
    explicit Spinner(float speed) : mSpeed(speed) {}
    void OnUpdate() override {
        mAngle += deltaTime() * mSpeed;
        sceneObject().SetLocalEulerAngles({0, 0, mAngle});
    }

  private:
    float mSpeed;
    float mAngle = 0;
};

// Built by appending: g++ 12 warns falsely about "literal" + std::string.
std::string Numbered(const char* prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

// Pictures with curves, strokes and a gradient, like the game's drawings.
void WritePictures(const std::filesystem::path& root) {
    for (int i = 0; i < kPictures; ++i) {
        int hue = i * 45;
        std::ofstream(root / (Numbered("p", i) + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
            << "<defs><linearGradient id='g'><stop offset='0' stop-color='hsl(" << hue
            << ",70%,60%)'/><stop offset='1' stop-color='#ffffff'/></linearGradient></defs>"
            << "<circle cx='100' cy='100' r='90' fill='url(#g)' stroke='#203040' "
               "stroke-width='6'/>"
            << "<path d='M40 120 Q100 " << 40 + i * 10
            << " 160 120 T190 150' fill='none' stroke='#102030' stroke-width='8'/>"
            << "<ellipse cx='70' cy='80' rx='14' ry='20' fill='#203040'/>"
            << "<ellipse cx='130' cy='80' rx='14' ry='20' fill='#203040'/></svg>";
    }
}

unsigned gSeed = 12345;
float Random01() {
    gSeed = gSeed * 1664525u + 1013904223u;
    return static_cast<float>(gSeed >> 8) / static_cast<float>(1u << 24);
}

void BuildScene(engine::World& world) {
    using namespace engine;
    world.CreateScene("Bench");
    world.CreateObject("Main Camera").AddComponent<Camera>();
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& object = world.CreateObject(Numbered("Sprite", i));
        object.SetPosition({Random01() * 19.2f - 9.6f, Random01() * 10.8f - 5.4f, 0});
        float side = 80 + Random01() * 220;
        auto& sprite =
            object.AddComponent<SpriteRenderer>(Sprite{Numbered("p", i % kPictures), {side, side}});
        sprite.SetSortingOrder(i % 5);
        sprite.SetColor({1, 1, 1, 0.6f + 0.4f * Random01()});
        object.AddComponent<Spinner>(30 + Random01() * 90);
    }
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().SetSortingOrder(10);
    canvas.AddComponent<CanvasScaler>();
    for (int i = 0; i < kImages + kLabels; ++i) {
        SceneObject& element = world.CreateObject(Numbered("UI", i), &canvas);
        auto& rect = element.AddComponent<UIRect>();
        rect.SetAnchoredPosition({(i % 10) * 180.0f - 810, (i / 10) * 180.0f - 360});
        rect.SetSizeDelta({160, 120});
        if (i < kImages)
            element.AddComponent<UIImage>(Sprite{Numbered("p", i % kPictures)});
        else
            element.AddComponent<TextLabel>(Numbered("Label ", i)).SetFontSize(40);
    }
}

void RunFrame(engine::World& world, engine::DesktopBackend& backend) {
    backend.PollEvents(world);
    world.Step(backend.FrameStep(), [&] { backend.Present(world); });
    backend.EndFrame(world);
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using bench::PeakMegabytes;
using bench::ProcessorSeconds;

// Frame times of one stretch of frames, with the processor time they took.
class Stretch {
  public:
    void Begin() {
        mFrames.clear();
        mStart = Clock::now();
        mLast = mStart;
        mCpu = ProcessorSeconds();
    }
    // After a frame's present: with one frame in flight, the frame before it is drawn.
    void Mark() {
        Clock::time_point now = Clock::now();
        mFrames.push_back(std::chrono::duration<double, std::milli>(now - mLast).count());
        mLast = now;
    }
    // After the last frame has been drawn.
    void End(engine::DesktopBackend& backend) {
        backend.WaitForDrawn();
        if (!mFrames.empty())
            mFrames.back() +=
                std::chrono::duration<double, std::milli>(Clock::now() - mLast).count();
        mWall = MillisecondsSince(mStart) / 1000.0;
        mCpu = ProcessorSeconds() - mCpu;
    }
    void Print(const char* name) const {
        if (mFrames.empty()) return;
        std::vector<double> sorted = mFrames;
        std::sort(sorted.begin(), sorted.end());
        double n = static_cast<double>(sorted.size());
        double median = sorted[sorted.size() / 2];
        double slowest = sorted.back();
        // The frame that 99 in 100 beat: one stall of the machine does not make it.
        double percentile = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        double fastest = sorted.front();
        std::printf(
            "%-28s %5zu frames drawn, %6.1f fps (slowest frame %6.1f fps, 1%% slowest %6.1f, "
            "median "
            "%6.1f, fastest %6.1f), processor %5.2f ms a frame (%.2f cores)\n",
            name, sorted.size(), n / mWall, 1000.0 / slowest, 1000.0 / percentile, 1000.0 / median,
            1000.0 / fastest, mCpu * 1000.0 / n, mCpu / mWall);
    }

  private:
    std::vector<double> mFrames;
    Clock::time_point mStart, mLast;
    double mCpu = 0;
    double mWall = 0;
};

struct Settings {
    bool window = false;
    int width = 1920, height = 1080;
    int frames = 600;
    std::string scene = "all";
    double pacedSeconds = 0;
    // Rasterised pictures kept here between runs, as the game keeps them.
    std::filesystem::path pictureCache;
};

std::unique_ptr<engine::DesktopBackend> OpenBackend(const Settings& settings,
                                                    std::filesystem::path assets, bool paced) {
    engine::DesktopOptions options;
    options.windowWidth = settings.width;
    options.windowHeight = settings.height;
    options.vsync = false;
    // Unpaced, the frames come as fast as they are drawn.
    options.maxFrameRate = paced ? 60 : -1;
    options.assetsRoot = std::move(assets);
    options.pictureDiskCache = settings.pictureCache;
    return engine::DesktopBackend::Create(options);
}

void Describe(engine::DesktopBackend& backend, const char* scene) {
    std::printf("%s: %s renderer, %dx%d\n", scene, backend.rendererName().c_str(),
                static_cast<int>(backend.displaySize().x),
                static_cast<int>(backend.displaySize().y));
}

bool RunSynthetic(const Settings& settings) {
    std::string folder = (std::filesystem::temp_directory_path() / "vevo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    std::filesystem::path root = folder;
    WritePictures(root);

    Clock::time_point start = Clock::now();
    auto backend = OpenBackend(settings, root, false);
    if (!backend) return false;
    double created = MillisecondsSince(start);
    engine::World world;
    BuildScene(world);
    RunFrame(world, *backend);
    backend->WaitForDrawn();
    double firstFrame = MillisecondsSince(start);

    for (int i = 0; i < 30; ++i)
        RunFrame(world, *backend);
    Stretch stretch;
    stretch.Begin();
    for (int i = 0; i < settings.frames; ++i) {
        RunFrame(world, *backend);
        stretch.Mark();
    }
    stretch.End(*backend);

    std::printf("\n");
    Describe(*backend, "synthetic scene");
    std::printf("%d sprites, %d interface elements\n", kSprites, kImages + kLabels);
    std::printf("window and renderer ready %.1f ms, first frame drawn %.1f ms after the start\n",
                created, firstFrame);
    stretch.Print("turning sprites");
    backend.reset();
    std::filesystem::remove_all(root);
    return true;
}

// The menu at a first launch: the save folder is fresh, so the earphone
// message shows; game time runs on real time as in the game.
bool RunMenu(const Settings& settings) {
    std::string folder = (std::filesystem::temp_directory_path() / "vevo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    engine::Application::SetDataFolder(folder);
    bool paced = settings.pacedSeconds > 0;
    Clock::time_point start = Clock::now();
    auto backend = OpenBackend(settings, VEVO_PICTURES_DIR, paced);
    if (!backend) return false;
    engine::World world;
    world.system<engine::InterfaceSystem>();
    content::RegisterScenes(world.sceneLoader());
    if (!world.LoadScene("Main")) return false;
    // The first frame (black: the fade starts there) and the second, which
    // rasterises the menu's pictures, are start-up, not drawing.
    RunFrame(world, *backend);
    backend->WaitForDrawn();
    double firstFrame = MillisecondsSince(start);
    RunFrame(world, *backend);
    backend->WaitForDrawn();
    double pictured = MillisecondsSince(start);

    // Fade from black and the earphone message, then the menu settled.
    constexpr double kMessageEnds = 6.0;
    const double settledEnds = kMessageEnds + (paced ? settings.pacedSeconds : 3.0);
    Stretch message, settled;
    message.Begin();
    bool inMessage = true;
    while (world.time().unscaledTime < settledEnds) {
        RunFrame(world, *backend);
        if (inMessage && world.time().unscaledTime >= kMessageEnds) {
            message.End(*backend);
            settled.Begin();
            inMessage = false;
            continue;
        }
        (inMessage ? message : settled).Mark();
    }
    settled.End(*backend);

    std::printf("\n");
    Describe(*backend, paced ? "main menu, paced to 60 Hz" : "main menu");
    std::printf("first frame drawn %.1f ms, first with the pictures %.1f ms after the start (%s)\n",
                firstFrame, pictured,
                settings.pictureCache.empty()
                    ? "every picture rasterised"
                    : "pictures read back from the cache when kept there");
    message.Print("fade in, earphone message");
    settled.Print("settled menu");
    backend.reset();
    std::filesystem::remove_all(folder);
    return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    return std::sscanf(std::string(text).c_str(), "%dx%d", &width, &height) == 2 && width > 0 &&
           height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--window") {
            settings.window = true;
        } else if (arg == "--frames" && more) {
            settings.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--size" && more &&
                   ParseSize(argv[++i], settings.width, settings.height)) {
        } else if (arg == "--scene" && more) {
            settings.scene = argv[++i];
        } else if (arg == "--paced" && more) {
            settings.pacedSeconds = std::max(0.0, std::atof(argv[++i]));
        } else if (arg == "--picture-cache" && more) {
            settings.pictureCache = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: desktop_bench [--window] [--size WxH] [--frames N] "
                         "[--scene synthetic|menu|all] [--paced SECONDS] [--picture-cache DIR]\n");
            return 2;
        }
    }
    if (!settings.window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    bool all = settings.scene == "all";
    if ((all || settings.scene == "synthetic") && !RunSynthetic(settings)) return 1;
    if ((all || settings.scene == "menu") && !RunMenu(settings)) return 1;
    std::printf("\npeak memory: %.0f MB\n", PeakMegabytes());
    return 0;
}
