// One frame of a scene with 1,000 sprites and an interface of about 50
// elements, building the draw list the backend would draw (drawing excluded).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_dispatcher.h"
#include "engine/ui/focus_system.h"
#include "engine/ui/pointer_hooks.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace {

using namespace engine;

// Ten groups of a hundred make the 1000 sprites that the labels below quote as fixed text, so a
// change here needs those labels changed too.
constexpr int kSpriteGroups = 10;
constexpr int kSpritesPerGroup = 100;

// Gives each group its own tilt, 0 to 45 degrees in steps of 5, so the sprites' world transforms
// have to go through a rotated parent.
void AddSprites(World& world) {
    for (int g = 0; g < kSpriteGroups; ++g) {
        SceneObject& group = world.CreateObject("Group" + std::to_string(g));
        group.SetLocalEulerAngles({0, 0, 5.0f * static_cast<float>(g)});
        for (int i = 0; i < kSpritesPerGroup; ++i) {
            SceneObject& object = world.CreateObject("Sprite" + std::to_string(i), &group);
            // Twenty columns from -10 to 9 and five rows from 0 to 4: sprite 47 lands at (-3, 2).
            object.SetLocalPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20)});
            // Seven picture names go round among the hundred sprites, so neighbours in a group
            // differ in picture.
            auto& sprite = object.AddComponent<SpriteRenderer>(
                Sprite{"world/props/sprite_" + std::to_string(i % 7), {120, 80}, {0.5f, 0}});
            // Orders 0 to 4 repeat along the row, so creation order and drawing order differ.
            sprite.SetSortingOrder(i % 5);
        }
    }
}

// Puts a named rectangle under the parent and hands back its object, to which the caller adds what
// it shows. Callers that stretch the element afterwards pass an empty position and size.
SceneObject& AddElement(World& world, SceneObject& parent, const std::string& name, Vec2 at,
                        Vec2 size) {
    SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<UIRect>();
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return object;
}

// A background, four panels of five buttons with captions, and a nested
// overlay canvas with a dimmer and a dialog: 50 elements.
int AddInterface(World& world) {
    // Counts what the interface holds: 1 background + 4 panels x (1 + 5 buttons x 2) + 5 overlay
    // parts = 50. The canvas and the overlay object themselves are left out.
    int elements = 0;
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().SetSortingOrder(2);
    canvas.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(1);
    SceneObject& back = AddElement(world, canvas, "BackgroundImage", {}, {});
    back.GetComponent<UIRect>()->StretchToParent();
    back.AddComponent<UIImage>(Sprite{"ui/background"});
    ++elements;
    for (int p = 0; p < 4; ++p) {
        // Panel centres fall at x = -720, -240, 240 and 720; at 400 wide they leave gaps of 80.
        SceneObject& panel = AddElement(world, canvas, "Panel" + std::to_string(p),
                                        {-720.0f + 480 * static_cast<float>(p), 0}, {400, 900});
        panel.AddComponent<UIImage>(Sprite{"ui/panel"});
        ++elements;
        for (int b = 0; b < 5; ++b) {
            // Buttons run down the panel at y = 320, 160, 0, -160 and -320.
            SceneObject& button = AddElement(world, panel, "UIButton" + std::to_string(b),
                                             {0, 320.0f - 160 * static_cast<float>(b)}, {300, 120});
            button.AddComponent<UIImage>(Sprite{"ui/button"});
            // The handler does nothing, so a click costs its delivery and no work of its own.
            button.AddComponent<PointerHooks>().AddEntry(PointerEventKind::Click,
                                                         [](const PointerEventData&) {});
            SceneObject& caption = AddElement(world, button, "Caption", {}, {});
            caption.GetComponent<UIRect>()->StretchToParent();
            caption.AddComponent<TextLabel>("Button " + std::to_string(b));
            elements += 2;
        }
    }
    SceneObject& overlay = AddElement(world, canvas, "Overlay", {}, {});
    overlay.GetComponent<UIRect>()->StretchToParent();
    // The nested canvas sorts by its own order, 10, against the outer canvas's 2, instead of
    // taking its place among the panels.
    auto& nested = overlay.AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    for (int i = 0; i < 5; ++i) {
        SceneObject& part = AddElement(world, overlay, "DTPart" + std::to_string(i),
                                       {0, 100.0f * static_cast<float>(i)}, {600, 80});
        // No sprite is given here: these parts are plain half-transparent black.
        part.AddComponent<UIImage>().SetColor(Color::Black().WithAlpha(0.5f));
        ++elements;
    }
    return elements;
}

// Builds the same world afresh for each benchmark run and drops it afterwards. Google Benchmark
// calls SetUp and TearDown outside the timed loop, so building the scene is not part of the
// figures.
class InterfaceBench : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State&) override {
        world = std::make_unique<World>();
        world->CreateScene("Bench");
        world->CreateObject("Main Camera").AddComponent<Camera>();
        world->CreateObject("EventSystem").AddComponent<EventDispatcher>();
        AddSprites(*world);
        elements = AddInterface(*world);
    }
    void TearDown(benchmark::State&) override { world.reset(); }

    std::unique_ptr<World> world;
    int elements = 0;
};

// Times the draw list alone: the world is not stepped in this loop, so every pass builds from the
// same scene.
BENCHMARK_DEFINE_F(InterfaceBench, BuildDrawList)(benchmark::State& state) {
    std::size_t items = 0;
    for (auto _ : state) {
        const DrawList& list = BuildDrawList(*world);
        items = list.size();
        // Keeps the compiler from dropping the build as a result nobody reads.
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["elements"] = elements;
    state.SetLabel("1000 sprites, 50 interface elements");
}
BENCHMARK_REGISTER_F(InterfaceBench, BuildDrawList)->Unit(benchmark::kNanosecond);

// The whole frame: the interface's layout in the input phase, then the draw list.
BENCHMARK_DEFINE_F(InterfaceBench, FrameWithDrawList)(benchmark::State& state) {
    // The draw list is built inside Step's callback, where a backend would present the frame, so a
    // single timing covers both.
    for (auto _ : state)
        world->Step(1.0 / 60.0, [&] { benchmark::DoNotOptimize(BuildDrawList(*world).size()); });
    state.SetLabel("1000 sprites, 50 interface elements");
}
BENCHMARK_REGISTER_F(InterfaceBench, FrameWithDrawList)->Unit(benchmark::kNanosecond);

// A press and release on a button: two hit tests over the draw order.
BENCHMARK_DEFINE_F(InterfaceBench, TapThroughHitTest)(benchmark::State& state) {
    Input& input = world->input();
    for (auto _ : state) {
        // A new input frame opens first, then the press and the release both go in before Step, so
        // one step sees the whole tap.
        input.BeginFrame();
        input.PointerDown({960 - 240, 540 - 320});
        input.PointerUp({960 - 240, 540 - 320});
        world->Step(1.0 / 60.0);
    }
    state.SetLabel("frame with one tap, no drawing");
}
BENCHMARK_REGISTER_F(InterfaceBench, TapThroughHitTest)->Unit(benchmark::kNanosecond);

// The same frame with the keys in use: the focus gathers the controls, walks
// them with Tab each frame and draws its ring.
BENCHMARK_DEFINE_F(InterfaceBench, FrameWithKeysInUse)(benchmark::State& state) {
    Input& input = world->input();
    // Taken once before the loop: this call is not timed and serves only the counter reported at
    // the end.
    std::size_t controls = world->system<FocusSystem>().FocusOrder().size();
    for (auto _ : state) {
        input.BeginFrame();
        // Releasing Tab in the same frame lets the next pass press it anew instead of finding it
        // held.
        input.PressKey(Key::Tab);
        input.ReleaseKey(Key::Tab);
        world->Step(1.0 / 60.0, [&] { benchmark::DoNotOptimize(BuildDrawList(*world).size()); });
    }
    state.counters["controls"] = static_cast<double>(controls);
    state.SetLabel("1000 sprites, 50 interface elements, Tab every frame");
}
BENCHMARK_REGISTER_F(InterfaceBench, FrameWithKeysInUse)->Unit(benchmark::kNanosecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
