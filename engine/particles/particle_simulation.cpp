#include "engine/particles/particle_simulation.h"

#include <algorithm>

#include "engine/particles/particle_emitter.h"

namespace engine {

void ParticleSimulation::Add(ParticleEmitter& emitter) {
    if (std::find(mEmitters.begin(), mEmitters.end(), &emitter) == mEmitters.end())
        mEmitters.push_back(&emitter);
}

void ParticleSimulation::Remove(ParticleEmitter& emitter) {
    std::erase(mEmitters, &emitter);
}

void ParticleSimulation::Animate(float deltaTime, float) {
    // Simulating runs no game code, so the list cannot change underneath.
    for (ParticleEmitter* emitter : mEmitters)
        emitter->Simulate(deltaTime);
}

}  // namespace engine
