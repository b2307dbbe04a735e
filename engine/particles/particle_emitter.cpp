/*
 * Creates, ages and draws the particles of one emitter. Enabling registers it with the world's
 * ParticleSimulation, which then calls Simulate with each frame's game step; disabling unregisters
 * it and drops its particles. A step first ages and removes old particles, then Emit works out the
 * births due and Spawn gives each its start values. UpdateLook derives what is drawn from those
 * values, the age and the current settings, so it must run after every change of age.
 */
#include "engine/particles/particle_emitter.h"

#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/particles/particle_simulation.h"

namespace engine {
namespace {

// Makes a broken amount 0 and says so.
template <class T>
void CheckAmount(T& value, const char* what) {
    // NaN fails `>= 0`, so it is replaced just like negative and infinite values.
    if (value >= 0 && std::isfinite(static_cast<double>(value))) return;
    Log::Warning(std::string("Particle emitter: ") + what + " must be 0 or more; using 0");
    value = 0;
}

// Unlike amounts, angles may be negative; only NaN and infinity are replaced.
void CheckAngle(float& degrees, const char* what) {
    if (std::isfinite(degrees)) return;
    Log::Warning(std::string("Particle emitter: ") + what + " is not a number; using 0");
    degrees = 0;
}

}  // namespace

void ParticleEmitter::SetSettings(EmitterSettings settings) {
    CheckAmount(settings.rate, "rate");
    CheckAmount(settings.lifetime, "lifetime");
    CheckAmount(settings.spreadDegrees, "spread");
    CheckAmount(settings.maxParticles, "maximum particle count");
    CheckAngle(settings.startRotationMin, "start rotation");
    CheckAngle(settings.startRotationMax, "start rotation");
    CheckAngle(settings.spinDegrees, "spin");
    // Runs after the angle checks, because a NaN would make this comparison meaningless. Spawn can
    // then rely on min <= max.
    if (settings.startRotationMin > settings.startRotationMax)
        std::swap(settings.startRotationMin, settings.startRotationMax);
    // Live particles keep the lifetime, start velocity and start rotation they were born with, but
    // take on new gravity, spin, colours and size at their next UpdateLook.
    mSettings = std::move(settings);
}

void ParticleEmitter::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Particle emitter on '" + sceneObject().name() +
                     "' is not active; it does not play");
        return;
    }
    for (ParticleEmitter* emitter : EmittersHereAndBelow()) {
        // An emitter that is already emitting keeps its carry, so a second Play does not disturb
        // its spacing.
        if (!emitter->isActiveAndEnabled() || emitter->mEmitting) continue;
        emitter->mEmitting = true;
        emitter->mCarry = 0;
    }
}

void ParticleEmitter::Stop() {
    for (ParticleEmitter* emitter : EmittersHereAndBelow())
        emitter->mEmitting = false;
}

std::vector<ParticleEmitter*> ParticleEmitter::EmittersHereAndBelow() const {
    return sceneObject().GetComponentsInChildren<ParticleEmitter>(false);
}

void ParticleEmitter::Simulate(float seconds) {
    // Written as a negation so that NaN returns here too, along with zero and negative steps.
    if (!(seconds > 0)) return;
    // Ageing comes first because Emit gives new particles their age at the end of this step; the
    // other order would age them twice.
    AgeParticles(seconds);
    Emit(seconds);
}

void ParticleEmitter::AgeParticles(float seconds) {
    for (Particle& particle : mParticles)
        particle.age += seconds;
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& particle : mParticles)
        UpdateLook(particle);
}

// Birth k of this step (from 0) falls (k + 1 - carry) / rate seconds into it,
// so it is already that much younger than the step: births keep their spacing
// however the frames fall, and those older than a lifetime are never made.
void ParticleEmitter::Emit(float seconds) {
    // A rate of 0 must stop here, as the birth times below divide by it.
    if (!mEmitting || !(mSettings.rate > 0)) return;
    const double rate = mSettings.rate;
    const double carry = mCarry;
    // With rate 10, carry 0.5 and a step of 0.25 s, 3 births are due and the new carry is 0. They
    // fall at 0.05, 0.15 and 0.25 s, so their ages are 0.2, 0.1 and 0.
    const double due = carry + rate * seconds;
    const auto births = static_cast<std::int64_t>(std::floor(due));
    mCarry = due - static_cast<double>(births);
    mEmitted += births;
    // Solves age < lifetime for k, so a long step skips the dead births without looping over them.
    // With a 5 s step, lifetime 1, rate 10 and carry 0 this is 39; k = 39 has age 1 and fails the
    // test below, and k = 40 to 49 are spawned.
    double tooOld = (seconds - mSettings.lifetime) * rate + carry - 1;
    auto first = static_cast<std::int64_t>(std::max(0.0, std::floor(tooOld)));
    for (std::int64_t k = first; k < births; ++k) {
        double age = seconds - (static_cast<double>(k) + 1 - carry) / rate;
        // Rounding can put the last birth slightly past the end of the step, hence the floor of 0.
        if (age < mSettings.lifetime) Spawn(static_cast<float>(std::max(0.0, age)));
    }
}

void ParticleEmitter::Spawn(float age) {
    if (mParticles.size() >= static_cast<std::size_t>(mSettings.maxParticles)) return;
    // The spread is the whole cone: 30 degrees draws from -15 to 15 around the object's own angle.
    float half = mSettings.spreadDegrees * 0.5f;
    float direction = sceneObject().eulerAngles().z + mRandom.Range(-half, half);
    Particle particle;
    particle.origin = sceneObject().position().xy();
    particle.startVelocity = RotateDegrees(mSettings.startVelocity, direction);
    particle.startRotation = mRandom.Range(mSettings.startRotationMin, mSettings.startRotationMax);
    particle.lifetime = mSettings.lifetime;
    particle.age = age;
    UpdateLook(particle);
    mParticles.push_back(particle);
}

// Positions follow from the age alone, so frame splits do not bend the paths.
void ParticleEmitter::UpdateLook(Particle& particle) const {
    float t = particle.age;
    // With start velocity (0, 1) and gravity (0, -2), a particle is 0.25 above its origin at t =
    // 0.5 and back at it at t = 1.
    particle.position =
        particle.origin + particle.startVelocity * t + mSettings.gravity * (0.5f * t * t);
    particle.rotation = particle.startRotation + mSettings.spinDegrees * t;
    // A lifetime of 0 counts as fully lived, which avoids dividing by zero.
    float life = particle.lifetime > 0 ? Clamp01(t / particle.lifetime) : 1;
    particle.color = Lerp(mSettings.startColor, mSettings.endColor, life);
    particle.sizePixels = mSettings.sizePixels;
}

void ParticleEmitter::OnEnable() {
    world().system<ParticleSimulation>().Add(*this);
    if (mPlayOnActivate) {
        mEmitting = true;
        mCarry = 0;
    }
}

void ParticleEmitter::OnDisable() {
    mEmitting = false;
    mCarry = 0;
    mParticles.clear();
    // Looks the simulation up without creating it, so there may be none left to leave.
    if (auto* simulation = world().findSystem<ParticleSimulation>()) simulation->Remove(*this);
}

void ParticleEmitter::AppendDrawItems(const DrawView&, DrawList& list) const {
    for (const Particle& particle : mParticles)
        list.AddWorldPicture(mSettings.picture, particle.position,
                             particle.sizePixels / kPixelsPerUnit, particle.rotation,
                             particle.color);
}

}  // namespace engine
