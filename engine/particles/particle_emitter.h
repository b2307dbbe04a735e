#pragma once

#include <cstdint>
#include <utility>
#include <vector>
#include "engine/render/draw_list.h"

#include "engine/core/component.h"
#include "engine/particles/particle.h"
#include "engine/random/random.h"

namespace engine {

// Emits particles at its object's world position, in world space: particles
// already out stay where they fly when the object moves. Simulated with game
// time, so a paused game freezes them. Play and Stop also start and stop the
// emitters on the object's active children; activation starts an emitter on
// its own when play-on-activate is set; deactivation clears it.
class ParticleEmitter : public Component, public DrawSource {
  public:
    // The seed of every emitter until SetSeed: runs repeat exactly.
    static constexpr std::uint32_t kDefaultSeed = 20'240'601u;

    ParticleEmitter() = default;
    explicit ParticleEmitter(EmitterSettings settings) { SetSettings(std::move(settings)); }

    // Impossible values (negative or not a number) are warned about and made 0.
    void SetSettings(EmitterSettings settings);
    const EmitterSettings& settings() const { return mSettings; }
    bool playOnActivate() const { return mPlayOnActivate; }
    void SetPlayOnActivate(bool play) { mPlayOnActivate = play; }
    // Restarts the random draws of directions and rotations.
    void SetSeed(std::uint32_t seed) { mRandom.Seed(seed); }

    // Starts emitting here and in the child emitters. Needs an active emitter.
    void Play();
    // Stops emitting here and in the child emitters; particles out live on.
    void Stop();
    bool isEmitting() const { return mEmitting; }
    // Emitting, or particles still alive.
    bool isAlive() const { return mEmitting || !mParticles.empty(); }
    // Removes every live particle at once.
    void Clear() { mParticles.clear(); }

    const std::vector<Particle>& particles() const { return mParticles; }

    // Drawing: each live particle as a picture in the world.
    int drawSortingOrder() const override { return mSettings.sortingOrder; }
    void AppendDrawItems(const DrawView& view, DrawList& list) const override;
    // Particles born since the emitter was made, those dropped or dead at birth included.
    std::int64_t emittedCount() const { return mEmitted; }

    // Moves this many seconds of game time on; the particle simulation calls it.
    void Simulate(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<ParticleEmitter*> EmittersHereAndBelow() const;
    void AgeParticles(float seconds);
    void Emit(float seconds);
    void Spawn(float age);
    void UpdateLook(Particle& particle) const;

    EmitterSettings mSettings;
    RandomGenerator mRandom{kDefaultSeed};
    std::vector<Particle> mParticles;
    double mCarry = 0;  // the part of a particle due but not born yet
    std::int64_t mEmitted = 0;
    bool mEmitting = false;
    bool mPlayOnActivate = true;
};

}  // namespace engine
