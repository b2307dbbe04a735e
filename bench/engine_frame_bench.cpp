// One frame of the engine with 2,000 active behaviours and 500 running
// routines (seconds, next-frame and end-of-frame waits mixed).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

// Times World::Step on a scene that is filled once, before the measured loop. Each Spinner adds to
// its angle in OnUpdate and writes it to its object in OnLateUpdate, while the first 500 also run
// a Waiter coroutine that suspends and resumes across the steps.
class Spinner : public engine::Behaviour {
  public:
    void OnUpdate() override { mAngle += deltaTime() * 90.0f; }
    void OnLateUpdate() override { sceneObject().SetLocalEulerAngles({0, 0, mAngle}); }

  private:
    float mAngle = 0;
};

// The loop has no exit, so the load doesn't shrink during the run. Kinds 0 to 499 give 167 timed,
// 167 next-frame and 166 end-of-frame waits.
engine::Routine Waiter(int kind) {
    while (true) {
        switch (kind % 3) {
            case 0:
                co_await engine::Seconds(0.05f);
                break;
            case 1:
                co_await engine::NextFrame();
                break;
            default:
                co_await engine::EndOfFrame();
                break;
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 2000; ++i)
        spinners.push_back(&world.CreateObject(std::to_string(i)).AddComponent<Spinner>());
    for (int i = 0; i < 500; ++i)
        spinners[i]->StartRoutine(Waiter(i));
    for (auto _ : state)
        world.Step(1.0 / 120.0);
    state.counters["routines"] = static_cast<double>(world.routines().runningCount());
    state.SetLabel("2000 behaviours, 500 routines");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
