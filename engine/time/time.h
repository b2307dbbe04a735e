#pragma once

#include <cstdint>

namespace engine {

// The engine's one clock. Game time and the frame step are scaled by the
// time scale; the unscaled values run on regardless (pause fades use them).
struct Time {
    double time = 0;          // game time in seconds
    double unscaledTime = 0;  // real time since the start, in seconds
    float deltaTime = 0;      // this frame's scaled step
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 1.0f / 50.0f;  // the physics step
    float timeScale = 1;
    std::int64_t frameCount = 0;

    float gameTime() const { return static_cast<float>(time); }
};

}  // namespace engine
