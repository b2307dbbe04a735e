// Physics steps with 200 trigger colliders (boxes and circles, half of them
// moving) spread over the design screen: the contact search alone, and whole
// frames of one physics step with the notices going to a behaviour on each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/trigger_contact_system.h"
#include "engine/random/random.h"

namespace {

// Fills a world with trigger colliders and times two paths over the same kind of scene: one calls
// the contact system's PhysicsStep directly, the other goes through World::Step. In both, Move
// shifts the movers by hand before the step, so its cost is part of the result. Populate uses a
// fixed seed, which gives both benchmarks the same starting layout.
constexpr int kColliders = 200;
constexpr float kHalfWidth = 9.6f, kHalfHeight = 5.4f;  // the design screen in units

class ContactCounter : public engine::Behaviour {
  public:
    void OnTriggerBegin(engine::Collider2D&) override { ++notices; }
    void OnTriggerPersist(engine::Collider2D&) override { ++notices; }
    void OnTriggerEnd(engine::Collider2D&) override { ++notices; }
    long notices = 0;
};

struct Mover {
    // Not owned: the object belongs to the world, which must outlive the list of movers.
    engine::SceneObject* object;
    engine::Vec2 velocity;
};

// Bounces between the screen edges.
void Move(Mover& mover, float step) {
    engine::Vec3 at = mover.object->position();
    at.x += mover.velocity.x * step;
    at.y += mover.velocity.y * step;
    // Only the velocity flips; the position isn't clamped. With a constant step the next move
    // undoes the overshoot: at velocity 3 and a step of 0.02, 9.58 goes to 9.64, flips, and comes
    // back to 9.58. A shorter next step could leave the object outside and flip it again.
    if (std::fabs(at.x) > kHalfWidth) mover.velocity.x = -mover.velocity.x;
    if (std::fabs(at.y) > kHalfHeight) mover.velocity.y = -mover.velocity.y;
    mover.object->SetPosition(at);
}

std::vector<Mover> Populate(engine::World& world) {
    engine::RandomGenerator random(7);
    std::vector<Mover> movers;
    for (int i = 0; i < kColliders; ++i) {
        engine::SceneObject& object = world.CreateObject("Collider" + std::to_string(i));
        object.SetPosition(
            {random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight), 0});
        float size = random.Range(0.2f, 0.8f);
        if (i % 2 == 0) {
            object.AddComponent<engine::BoxCollider2D>(engine::Vec2{size, size * 1.5f});
        } else {
            object.AddComponent<engine::CircleCollider2D>(size * 0.5f);
        }
        object.AddComponent<ContactCounter>();
        // Picks indices 0, 1, 4, 5, 8, 9 and so on. Since the parity of the index chooses the
        // shape, the 100 movers are 50 boxes and 50 circles.
        if (i % 4 < 2)
            movers.push_back({&object, {random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)}});
    }
    return movers;
}

void BM_ContactStep(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<Mover> movers = Populate(world);
    auto& contacts = world.system<engine::TriggerContactSystem>();
    const float step = world.time().fixedDeltaTime;
    double contactsSeen = 0;
    for (auto _ : state) {
        for (Mover& mover : movers)
            Move(mover, step);
        contacts.PhysicsStep(step);
        contactsSeen += static_cast<double>(contacts.contactCount());
    }
    state.counters["colliders"] = static_cast<double>(contacts.colliderCount());
    // The sum grows with the number of iterations; kAvgIterations divides it again, so the report
    // shows the mean contacts per step.
    state.counters["contacts"] =
        benchmark::Counter(contactsSeen, benchmark::Counter::kAvgIterations);
    state.SetLabel("ns per physics step, movement included");
}
BENCHMARK(BM_ContactStep)->Unit(benchmark::kNanosecond);

void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<Mover> movers = Populate(world);
    const float step = world.time().fixedDeltaTime;
    for (auto _ : state) {
        for (Mover& mover : movers)
            Move(mover, step);
        world.Step(step);
    }
    state.SetLabel("whole frame: contacts, notices, 200 behaviours' hooks");
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
