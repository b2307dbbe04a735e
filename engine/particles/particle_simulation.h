#pragma once

#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class ParticleEmitter;
class World;

// Moves every active particle emitter on by the frame's game step, in the
// animation phase after tweens, animation controllers and videos.
class ParticleSimulation : public FrameSystem {
  public:
    static constexpr int kOrder = 400;

    explicit ParticleSimulation(World&) {}
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    void Add(ParticleEmitter& emitter);
    void Remove(ParticleEmitter& emitter);
    const std::vector<ParticleEmitter*>& emitters() const { return mEmitters; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return kOrder; }

  private:
    std::vector<ParticleEmitter*> mEmitters;
};

}  // namespace engine
