/*
 * Steps small worlds holding emitters and checks how many particles are born, how long they live
 * and how they move. Time enters through World::Step, so births can be worked out by hand: at rate
 * r one falls due every 1/r seconds. emittedCount() counts the births that came due, while
 * particles() holds those alive now, oldest first. Other tests drive the emitter from outside,
 * through parents, seeds, time scale, activation and impossible settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/particles/particle_emitter.h"

namespace engine {
namespace {

EmitterSettings Settings(float rate, float lifetime) {
    EmitterSettings settings;
    settings.rate = rate;
    settings.lifetime = lifetime;
    return settings;
}

struct ParticleWorld {
    ParticleWorld() { world.CreateScene("Test"); }
    ParticleEmitter& Emitter(const char* name, EmitterSettings settings,
                             SceneObject* parent = nullptr, bool playOnActivate = true) {
        SceneObject& object = world.CreateObject(name, parent);
        // The object is inactive while the emitter is added, so that its activation below finds
        // playOnActivate already set. On an active object the emitter could start before the flag
        // reached it.
        object.SetActive(false);
        auto& emitter = object.AddComponent<ParticleEmitter>(settings);
        emitter.SetPlayOnActivate(playOnActivate);
        object.SetActive(true);
        return emitter;
    }
    void Run(int frames, double step) {
        for (int i = 0; i < frames; ++i)
            world.Step(step);
    }
    World world;
};

TEST(ParticleEmitter, EmitsAtItsRateCarryingTheFractionHoweverTheFramesFall) {
    struct Split {
        int frames;
        double step;
    };
    // Each split covers the same 2 seconds. Rounding per frame would show at once: a 1/60 s frame
    // is due about 0.12 of a particle and would never emit. The lifetime of 100 keeps every birth
    // alive, so the live count can be compared too.
    for (Split split : {Split{120, 1.0 / 60}, Split{1, 2.0}, Split{8, 0.25}, Split{5, 0.4}}) {
        SCOPED_TRACE(split.step);
        ParticleWorld w;
        auto& emitter = w.Emitter("Jet", Settings(7.3f, 100));
        w.Run(split.frames, split.step);
        EXPECT_EQ(emitter.emittedCount(), 14);  // 14.6 due
        w.world.Step(0.1);                      // +0.73: the carried 0.6 completes one more
        EXPECT_EQ(emitter.emittedCount(), 15);
        EXPECT_EQ(emitter.particles().size(), 15u);
    }
}

TEST(ParticleEmitter, BirthsKeepTheirSpacingWithinALongFrame) {
    ParticleWorld w;
    auto& emitter = w.Emitter("Jet", Settings(4, 100));
    w.world.Step(1.0);
    std::vector<float> ages;
    for (const Particle& particle : emitter.particles())
        ages.push_back(particle.age);
    // Births fall at 0.25, 0.5, 0.75 and 1.0 s, so the first is 0.75 s old when the step ends and
    // the last is new. Quarters are exact in binary, which lets the floats be compared with ==.
    EXPECT_EQ(ages, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
}

TEST(ParticleEmitter, LifetimeEndsParticles) {
    ParticleWorld w;
    // The lifetime lies midway between two births 0.1 s apart, so rounding in the summed steps
    // cannot tip a particle over the limit. At 2 s the ages are about 0, 0.1, 0.2, 0.3, 0.4 and
    // 0.5.
    auto& emitter = w.Emitter("Jet", Settings(10, 0.55f));
    w.Run(120, 1.0 / 60);
    EXPECT_EQ(emitter.emittedCount(), 20);
    EXPECT_EQ(emitter.particles().size(), 6u);  // born in the last 0.55 s
    for (const Particle& particle : emitter.particles())
        EXPECT_LT(particle.age, 0.55f);
    // One long frame: births older than a lifetime are never made.
    w.world.Step(10.0);
    // The count still includes births too old to be made: 12 s at 10 a second is 120.
    EXPECT_EQ(emitter.emittedCount(), 120);
    EXPECT_EQ(emitter.particles().size(), 6u);
}

TEST(ParticleEmitter, StopLetsTheLiveParticlesLiveOut) {
    ParticleWorld w;
    auto& emitter = w.Emitter("Jet", Settings(10, 1));
    w.Run(60, 1.0 / 60);
    ASSERT_EQ(emitter.particles().size(), 10u);
    emitter.Stop();
    EXPECT_FALSE(emitter.isEmitting());
    // 33 frames are 0.55 s, so the clock stands at 1.55 s. Births from 0.6 to 1.0 s are still
    // under one second old; those up to 0.5 s have expired.
    w.Run(33, 1.0 / 60);
    EXPECT_EQ(emitter.emittedCount(), 10);
    EXPECT_EQ(emitter.particles().size(), 5u);  // those born in the last 0.45 s
    EXPECT_TRUE(emitter.isAlive());
    w.Run(30, 1.0 / 60);
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_FALSE(emitter.isAlive());
    emitter.Play();
    // 0.15 s at rate 10 is due 1.5 births, so one appears. The time spent stopped is not made up
    // for; it would have added about ten more.
    w.Run(9, 1.0 / 60);
    EXPECT_EQ(emitter.emittedCount(), 11);
}

TEST(ParticleEmitter, ChildEmittersFollowTheirParentsPlayAndStop) {
    ParticleWorld w;
    // The tree is Water over Drops over Mist, with Hidden also under Water and Elsewhere outside
    // it. None plays on activation, so whatever emits below was started by a Play call.
    auto& water = w.Emitter("Water", Settings(10, 1), nullptr, false);
    auto& drops = w.Emitter("Drops", Settings(10, 1), &water.sceneObject(), false);
    auto& mist = w.Emitter("Mist", Settings(10, 1), &drops.sceneObject(), false);
    auto& hidden = w.Emitter("Hidden", Settings(10, 1), &water.sceneObject(), false);
    // Deactivated before Water plays, because Play must pass over inactive children.
    hidden.sceneObject().SetActive(false);
    auto& elsewhere = w.Emitter("Elsewhere", Settings(10, 1), nullptr, false);
    EXPECT_FALSE(water.isEmitting());

    water.Play();
    EXPECT_TRUE(water.isEmitting());
    EXPECT_TRUE(drops.isEmitting());
    EXPECT_TRUE(mist.isEmitting());
    EXPECT_FALSE(hidden.isEmitting());
    EXPECT_FALSE(elsewhere.isEmitting());
    w.Run(60, 1.0 / 60);
    water.Stop();
    EXPECT_FALSE(drops.isEmitting());
    EXPECT_FALSE(mist.isEmitting());
    EXPECT_EQ(mist.particles().size(), 10u);  // and they live out
    drops.Play();                             // a child's own play leaves the parent be
    EXPECT_TRUE(mist.isEmitting());
    EXPECT_FALSE(water.isEmitting());
}

TEST(ParticleEmitter, ParticlesFlyUnderGravityFadeAndSpin) {
    ParticleWorld w;
    EmitterSettings settings = Settings(1, 2);
    settings.startVelocity = {2, 0};
    settings.gravity = {0, -4};
    settings.startColor = {1, 0, 0, 1};
    settings.endColor = {0, 0, 1, 0};
    settings.spinDegrees = 90;
    settings.sizePixels = {32, 24};
    auto& emitter = w.Emitter("Jet", settings);
    emitter.sceneObject().SetPosition({1, 1, 0});
    w.world.Step(1.0);  // the first birth falls at the end of this step
    ASSERT_EQ(emitter.particles().size(), 1u);
    emitter.sceneObject().SetPosition({-5, 0, 0});  // particles out stay in the world
    w.world.Step(0.5);
    w.world.Step(0.5);
    // A second particle is born as the last step ends, but the older one stays in front. It has
    // lived 1 s of its 2, so its colour is halfway between start and end.
    const Particle& particle = emitter.particles().front();
    EXPECT_NEAR(particle.position.x, 3, 1e-5f);   // 1 + 2 * 1
    // Adding up velocity over the two half-second steps would give 0 or -2, depending on whether
    // speed or position moved first. The exact -1 needs the position worked out from the age.
    EXPECT_NEAR(particle.position.y, -1, 1e-5f);  // 1 - 0.5 * 4 * 1
    EXPECT_NEAR(particle.rotation, 90, 1e-4f);
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(particle.color.b, 0.5f, 1e-6f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-6f);
    EXPECT_EQ(particle.sizePixels, (Vec2{32, 24}));
}

TEST(ParticleEmitter, TurnedObjectTurnsTheStartVelocity) {
    ParticleWorld w;
    EmitterSettings settings = Settings(1, 5);
    settings.startVelocity = {0, 3};
    auto& emitter = w.Emitter("Jet", settings);
    // A positive turn about z is counterclockwise, taking straight up (0, 3) to straight left (-3,
    // 0).
    emitter.sceneObject().SetLocalEulerAngles({0, 0, 90});
    w.world.Step(1.0);
    ASSERT_EQ(emitter.particles().size(), 1u);
    EXPECT_NEAR(emitter.particles()[0].startVelocity.x, -3, 1e-5f);
    EXPECT_NEAR(emitter.particles()[0].startVelocity.y, 0, 1e-5f);
}

std::vector<Particle> RunSeeded(std::uint32_t seed) {
    ParticleWorld w;
    EmitterSettings settings = Settings(50, 10);
    settings.spreadDegrees = 90;
    settings.startRotationMin = -180;
    settings.startRotationMax = 180;
    auto& emitter = w.Emitter("Jet", settings);
    // Seeded before the first step, so the very first birth already draws from this seed. The
    // particles are returned by value, since the world dies with this function.
    emitter.SetSeed(seed);
    w.Run(30, 1.0 / 60);
    return emitter.particles();
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    auto a = RunSeeded(3), b = RunSeeded(3), c = RunSeeded(4);
    // 0.5 s at rate 50 gives 25 births, and the lifetime of 10 keeps them all. Equal sizes let one
    // index walk all three runs.
    ASSERT_EQ(a.size(), 25u);
    ASSERT_EQ(a.size(), c.size());
    bool allSame = true, anyDiffers = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        allSame = allSame && a[i].startVelocity == b[i].startVelocity &&
                  a[i].rotation == b[i].rotation && a[i].position == b[i].position;
        anyDiffers = anyDiffers || a[i].startVelocity != c[i].startVelocity;
        // Within the cone: at most 45 degrees off straight up.
        EXPECT_GE(a[i].startVelocity.y, a[i].startVelocity.Length() * 0.7071f - 1e-5f);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDiffers);
}

TEST(ParticleEmitter, PausedGameFreezesIt) {
    ParticleWorld w;
    auto& emitter = w.Emitter("Jet", Settings(10, 1));
    w.Run(30, 1.0 / 60);
    // A copy, not a reference, so the frames below cannot change what is compared.
    auto before = emitter.particles();
    w.world.SetTimeScale(0);
    w.Run(60, 1.0 / 60);
    EXPECT_EQ(emitter.emittedCount(), 5);
    ASSERT_EQ(emitter.particles().size(), before.size());
    EXPECT_EQ(emitter.particles()[0].age, before[0].age);
}

TEST(ParticleEmitter, DeactivationClearsItAndActivationStartsItAgain) {
    ParticleWorld w;
    auto& emitter = w.Emitter("Jet", Settings(10, 1));
    w.Run(30, 1.0 / 60);
    emitter.sceneObject().SetActive(false);
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_FALSE(emitter.isEmitting());
    w.Run(30, 1.0 / 60);
    // The helper leaves playOnActivate on by default, so activation alone restarts the emitter
    // without a Play call.
    emitter.sceneObject().SetActive(true);
    EXPECT_TRUE(emitter.isEmitting());
}

TEST(ParticleEmitter, MaximumCountDropsExtraBirths) {
    ParticleWorld w;
    EmitterSettings settings = Settings(100, 10);
    settings.maxParticles = 20;
    auto& emitter = w.Emitter("Jet", settings);
    w.world.Step(1.0);
    // The 80 births over the maximum still count as emitted, though they never become particles.
    EXPECT_EQ(emitter.emittedCount(), 100);
    EXPECT_EQ(emitter.particles().size(), 20u);
}

TEST(ParticleEmitter, ImpossibleSettingsAreWarnedAboutAndMadeZero) {
    // Capture starts before the emitter exists, since the settings are checked as it is added.
    LogCapture capture;
    ParticleWorld w;
    EmitterSettings settings = Settings(-5, 1);
    // NaN compares false with everything, so a plain "less than 0" test would let it through.
    settings.spreadDegrees = std::nanf("");
    auto& emitter = w.Emitter("Jet", settings);
    EXPECT_EQ(emitter.settings().rate, 0);
    EXPECT_EQ(emitter.settings().spreadDegrees, 0);
    EXPECT_TRUE(capture.Contains("Particle emitter: rate must be 0 or more; using 0"));
    EXPECT_TRUE(capture.Contains("Particle emitter: spread must be 0 or more; using 0"));
    w.Run(10, 0.1);
    EXPECT_EQ(emitter.emittedCount(), 0);

    emitter.sceneObject().SetActive(false);
    // Called directly on an inactive object, Play is refused with a warning that names the object.
    emitter.Play();
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_TRUE(capture.Contains("Particle emitter on 'Jet' is not active; it does not play"));
}

}  // namespace
}  // namespace engine
