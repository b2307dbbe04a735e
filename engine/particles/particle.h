#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {

// How an emitter makes and moves its particles.
struct EmitterSettings {
    float rate = 10;           // particles per second
    float lifetime = 1;        // seconds
    Vec2 startVelocity{0, 1};  // world units per second, turned with the emitter's object
    float spreadDegrees = 0;   // the whole cone the start direction is drawn from
    Vec2 gravity{0, 0};        // world units per second squared
    std::string picture;
    Vec2 sizePixels{16, 16};
    Color startColor = Color::White();  // over the life, from start to end
    Color endColor = Color::White();
    float startRotationMin = 0;  // degrees, drawn between min and max
    float startRotationMax = 0;
    float spinDegrees = 0;    // per second
    int maxParticles = 1000;  // alive at once; births beyond are dropped
    int sortingOrder = 0;     // for drawing among the sprites
};

// One live particle. Position, size, colour and rotation are what to draw;
// the rest is where it came from.
struct Particle {
    Vec2 position;  // world units
    Vec2 sizePixels;
    Color color;
    float rotation = 0;  // degrees
    float age = 0;       // seconds
    float lifetime = 0;
    Vec2 origin;
    Vec2 startVelocity;
    float startRotation = 0;
};

}  // namespace engine
