// The desktop backend at 1920 x 1080 on SDL's offscreen driver: the time from
// start to the first presented frame, and frames per second for a scene of 300
// turning sprites (8 pictures, each sprite its own size, so 100-odd rasters)
// and 50 interface elements (40 images, 10 labels).
//
//   desktop_bench [--window] [--frames N]
//
// Offscreen, SDL picks a GL renderer, which Mesa rasterises on the processor;
// SDL_RENDER_DRIVER=software measures SDL's own software renderer instead
// (slow at turned sprites: use few frames). --window draws into a real window
// (vsync off).
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/backend/desktop/desktop_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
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

}  // namespace

int main(int argc, char** argv) {
    bool window = false;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--window") window = true;
        if (arg == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    }
    if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string folder = (std::filesystem::temp_directory_path() / "vevo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    std::filesystem::path root = folder;
    WritePictures(root);

    engine::DesktopOptions options;
    options.windowWidth = 1920;
    options.windowHeight = 1080;
    options.vsync = false;
    options.assetsRoot = root;

    Clock::time_point start = Clock::now();
    auto backend = engine::DesktopBackend::Create(options);
    if (!backend) return 1;
    double created = MillisecondsSince(start);
    engine::World world;
    BuildScene(world);
    RunFrame(world, *backend);
    double firstFrame = MillisecondsSince(start);

    for (int i = 0; i < 30; ++i)
        RunFrame(world, *backend);
    Clock::time_point timed = Clock::now();
    for (int i = 0; i < frames; ++i)
        RunFrame(world, *backend);
    double seconds = MillisecondsSince(timed) / 1000.0;

    std::printf("desktop_bench: %s renderer, %dx%d, %d sprites, %d interface elements\n",
                backend->rendererName().c_str(), static_cast<int>(backend->displaySize().x),
                static_cast<int>(backend->displaySize().y), kSprites, kImages + kLabels);
    std::printf("window and renderer ready: %.1f ms after start\n", created);
    std::printf("first presented frame: %.1f ms after start\n", firstFrame);
    std::printf("frames per second: %.1f (%.2f ms a frame, %d frames)\n", frames / seconds,
                seconds * 1000.0 / frames, frames);
    backend.reset();
    std::filesystem::remove_all(root);
    return 0;
}
