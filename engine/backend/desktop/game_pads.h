#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace engine::desktop {

// The game controllers plugged in, through SDL's game controller API, so that
// every pad's buttons have the same places: they come and go at any time
// (those there at the start arrive as plugged in), their buttons and left
// stick feed the engine's input as one pad, and a removal is told to the game
// (which pauses as on a focus loss). Rumble goes to every pad that has motors.
class GamePads {
  public:
    GamePads();
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Feeds a pad event into `input`; false for any other event.
    bool Translate(const SDL_Event& event, Input& input);
    void Rumble(const Input::RumbleRequest& request);
    void SetRumbleEnabled(bool enabled) { mRumble = enabled; }
    int count() const { return static_cast<int>(mPads.size()); }

  private:
    void Add(int deviceIndex, Input& input);
    void Remove(SDL_JoystickID id, Input& input);

    bool mReady = false;
    bool mRumble = true;
    std::vector<SDL_GameController*> mPads;
    Vec2 mStick;
};

}  // namespace engine::desktop
