/*
 * Runs the world frame by frame until a quit request, the caller's condition or the backend's poll
 * ends it, counting only the frames that were completed.
 */
#include "engine/app_services/application.h"
#include "engine/backend/backend.h"
#include "engine/core/world.h"

namespace engine {

long RunGameLoop(World& world, Backend& backend, const std::function<bool()>& keepGoing) {
    long frames = 0;
    while (!Application::QuitRequested() && (!keepGoing || keepGoing())) {
        if (!backend.PollEvents(world)) break;
        world.Step(backend.FrameStep(), [&] { backend.Present(world); });
        backend.EndFrame(world);
        ++frames;
    }
    return frames;
}

}  // namespace engine
