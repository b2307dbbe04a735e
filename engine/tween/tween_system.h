#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class SceneObject;
class World;

// What a tween writes and to what: made by the functions of tweens.h.
struct TweenSpec {
    std::shared_ptr<const LifeToken> life;  // the target's; a dead target ends the tween
    const void* target = nullptr;           // identity for KillAll
    const SceneObject* owner = nullptr;     // the target's scene object, for KillAllOn
    float duration = 0;
    // Writes the value at an eased progress: 0 at the start, and exactly 1 only
    // at the end, where the end value itself is written (not a near miss).
    std::function<void(float eased)> apply;
};

struct TweenRecord {
    enum class Phase { Running, Finished, Killed };

    TweenSpec spec;
    double start = 0;  // on its clock: game time, or real time when unscaled
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    Phase phase = Phase::Running;
    std::function<void()> onComplete;
    const World* world = nullptr;
};

// Runs every tween of a world, in the animation phase before the animation
// controllers. Progress is measured from each tween's start time on the
// world's clock rather than summed from frame steps, so a tween ends exactly at
// its duration however the frames fall.
class TweenSystem : public FrameSystem {
  public:
    // Before the animation controllers (their system has a higher order).
    static constexpr int kOrder = 100;

    explicit TweenSystem(World& world) : mWorld(world) {}
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    Tween Start(TweenSpec spec);
    // Kills the tweens whose target is `target`; returns how many.
    int KillTarget(const void* target);
    // Kills the tweens of an object and of its components.
    int KillOwner(const SceneObject& owner);
    std::size_t runningCount() const;

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return kOrder; }

  private:
    void Advance(TweenRecord& record);
    void Complete(TweenRecord& record, double now);

    World& mWorld;
    std::vector<std::shared_ptr<TweenRecord>> mRecords;
    // While a completion hook runs: how far the clock is past the end of the
    // tween that completed. New tweens start that much in the past.
    double mChainLeftover = 0;
};

// The current time of the clock a tween counts on.
double TweenClockNow(const World& world, bool unscaled);

}  // namespace engine
