#pragma once

#include <functional>

namespace engine {

class World;

// What the game loop needs from a platform. The headless backend (fixed steps,
// scripted input, no window) and the desktop backend (SDL2) implement it.
class Backend {
  public:
    virtual ~Backend() = default;

    // Feeds the events of the frame about to run into world.input(), after
    // clearing the last frame's. Returns false once the player closed the game.
    virtual bool PollEvents(World& world) = 0;
    // The real seconds the frame about to run covers.
    virtual double FrameStep() = 0;
    // Draws the world and shows it; called in the drawing phase of the frame.
    virtual void Present(World& world) = 0;
    // After the frame: the backend's own book-keeping (sound, screenshots).
    virtual void EndFrame(World& /*world*/) {}
};

// Runs frames until the backend closes, Application::Quit is called, or
// keepGoing (if given) says no. Returns the number of frames run.
long RunGameLoop(World& world, Backend& backend, const std::function<bool()>& keepGoing = {});

}  // namespace engine
