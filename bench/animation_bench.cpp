// One frame of the tween and animation services: 100 running tweens and 20
// animation controllers with a few tracks each, beside an empty frame for
// comparison; and a frame of all the engine's services together (1,000
// sprites, the tweens and controllers, 200 colliders, headless, drawing
// excluded). Prints nanoseconds per frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/animation/animation_controller.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;

// A colour for fades and colour tracks to write to, with no renderer behind it.
class Tint : public Component {
  public:
    Color color() const { return mColor; }
    void SetColor(Color color) { mColor = color; }

  private:
    Color mColor = Color::White();
};

class EventSink : public Behaviour {
  public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

// Keeps one tween running for ever: each one starts the next as it ends.
void KeepTweening(SceneObject& object, Tint& tint, int kind, bool forth) {
    // Only the absolute targets follow forth: a move runs to (5, 2, 0) and then back to the
    // origin, while RotateBy adds another 90 each time.
    float to = forth ? 1.0f : 0.0f;
    // Kind 0 lasts 0.5 s, kind 49 0.99 s and kind 50 0.5 s again, so the restarts spread over many
    // frames instead of landing together.
    float duration = 0.5f + 0.01f * static_cast<float>(kind % 50);
    // Object and tint are captured by reference and must outlive the chain; the flipped forth
    // sends the next tween back.
    auto again = [&object, &tint, kind, forth] { KeepTweening(object, tint, kind, !forth); };
    switch (kind % 4) {
        case 0:
            tween::Move(object, {to * 5, to * 2, 0}, duration).OnComplete(again);
            break;
        case 1:
            tween::RotateBy(object, {0, 0, 90}, duration).OnComplete(again);
            break;
        case 2:
            tween::Fade(tint, to, duration).OnComplete(again);
            break;
        default:
            tween::Scale(object, 1 + to, duration).OnComplete(again);
            break;
    }
}

// Each object takes two tweens, so an odd count is rounded down. Kinds 0 and 1 move and turn the
// first object, 2 and 3 fade and scale the second: the pair on one object never writes the same
// property.
void AddTweens(World& world, int count) {
    for (int i = 0; i < count / 2; ++i) {
        SceneObject& object = world.CreateObject("Tweened" + std::to_string(i));
        Tint& tint = object.AddComponent<Tint>();
        KeepTweening(object, tint, 2 * i, true);
        KeepTweening(object, tint, 2 * i + 1, true);
    }
}

AnimationGraph ControllerGraph() {
    AnimationClip idle("Idle", 1.0f, Wrap::Loop);
    // Paths start below the object holding the controller and must match the child names
    // AddControllers gives. Position and rotation end on their first key, so looping shows no jump
    // there.
    idle.AddPositionTrack("Body", {{0, {0, 0, 0}}, {0.5f, {0, 0.2f, 0}}, {1, {0, 0, 0}}})
        .AddRotationTrack("Body/Arm", {{0, {0, 0, -10}}, {0.5f, {0, 0, 10}}, {1, {0, 0, -10}}})
        .AddColorTrack<Tint>("Body", {{0, Color::White()}, {1, {1, 0.8f, 0.8f, 1}}})
        .AddActiveTrack("Body/Glow", {{0, true}, {0.5f, false}})
        .AddEvent<EventSink>(0.5f, &EventSink::Tick);
    AnimationClip nod("Nod", 0.5f, Wrap::Loop);
    nod.AddScaleTrack("Body", {{0, {1, 1, 1}}, {0.25f, {1.1f, 0.9f, 1}}, {0.5f, {1, 1, 1}}});
    AnimationGraph graph;
    graph.AddLayer("Base")
        .AddState("Idle", std::move(idle))
        .AddState("Hop")
        .AddTransition("Idle", "Hop", When::Trigger("hop"))
        .AddTransition("Hop", "Idle");
    // Nod scales Body, which Idle leaves alone, so the two layers drive different properties.
    graph.AddLayer("Nod", 0.5f).AddState("Nod", std::move(nod));
    return graph;
}

void AddControllers(World& world, int count) {
    AnimationGraph graph = ControllerGraph();
    for (int i = 0; i < count; ++i) {
        SceneObject& root = world.CreateObject("Animated" + std::to_string(i));
        SceneObject& body = world.CreateObject("Body", &root);
        body.AddComponent<Tint>();
        world.CreateObject("Arm", &body);
        world.CreateObject("Glow", &body);
        root.AddComponent<EventSink>();
        root.AddComponent<AnimationController>().SetGraph(graph);
    }
}

// Only the loop is timed, so building the world stays out of the figure. The fixed step advances
// game time equally however fast the machine is, and the counter, read after the last frame, shows
// whether the tween chains are still running.
void RunFrames(benchmark::State& state, World& world) {
    for (auto _ : state)
        world.Step(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(world.system<TweenSystem>().runningCount());
}

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    RunFrames(state, world);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

void BM_Tweens100(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    AddTweens(world, 100);
    RunFrames(state, world);
}
BENCHMARK(BM_Tweens100)->Unit(benchmark::kNanosecond);

void BM_Controllers20(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    AddControllers(world, 20);
    RunFrames(state, world);
}
BENCHMARK(BM_Controllers20)->Unit(benchmark::kNanosecond);

void BM_Tweens100AndControllers20(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    AddTweens(world, 100);
    AddControllers(world, 20);
    RunFrames(state, world);
    state.SetLabel("100 tweens, 20 controllers (5 tracks, 2 layers each)");
}
BENCHMARK(BM_Tweens100AndControllers20)->Unit(benchmark::kNanosecond);

// Half the colliders drift with a routine, so contacts begin and end.
class Drifter : public Behaviour {
  public:
    // A step adds 0.05, so a box takes about 20 steps to cover the one unit to the next column,
    // and past 9 it starts again at -9.
    void OnPhysicsStep() override {
        Vec3 p = sceneObject().localPosition();
        p.x += 0.05f;
        if (p.x > 9) p.x = -9;
        sceneObject().SetLocalPosition(p);
    }
};

void BM_ServicesFrame(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        SceneObject& object = world.CreateObject("Sprite" + std::to_string(i));
        // Integer division gives the row: sprite 41 is column 1, row 1, at (-8.55, -4.6). The 1000
        // sprites fill 40 columns by 25 rows.
        object.SetLocalPosition(
            {static_cast<float>(i % 40) * 0.45f - 9, static_cast<float>(i / 40) * 0.4f - 5});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite{"tile", {40, 40}});
        // Orders cycle through 0 to 6, so the sprites are not created already sorted.
        renderer.SetSortingOrder(i % 7);
    }
    AddTweens(world, 100);
    AddControllers(world, 20);
    for (int i = 0; i < 200; ++i) {
        SceneObject& object = world.CreateObject("Collider" + std::to_string(i));
        object.SetLocalPosition({static_cast<float>(i % 20) - 9, static_cast<float>(i / 20) - 5});
        // Boxes in the even columns drift and circles in the odd ones stay, so boxes keep passing
        // circles in their row.
        if (i % 2 == 0) {
            object.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
            object.AddComponent<Drifter>();
        } else {
            object.AddComponent<CircleCollider2D>(0.4f);
        }
    }
    RunFrames(state, world);
    state.SetLabel("1000 sprites, 100 tweens, 20 controllers, 200 colliders");
}
BENCHMARK(BM_ServicesFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
