/*
 * Ties routines to the behaviour that starts them: each running handle is remembered, so that
 * deactivation or destruction can stop them all.
 */
#include "engine/core/behaviour.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Behaviour::~Behaviour() {
    StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!sceneObject().activeInHierarchy() || destroyed()) {
        Log::Warning("Routine not started: '" + sceneObject().name() + "' is inactive");
        return {};
    }
    // Finished handles are dropped here, so the list does not grow with every routine started.
    std::erase_if(mRoutines, [](const RoutineHandle& handle) { return !handle.running(); });
    RoutineHandle handle = world().routines().Start(std::move(routine));
    // A routine that is already over after its start has nothing left to stop.
    if (handle.running()) mRoutines.push_back(handle);
    return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle) world().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (mRoutines.empty()) return;
    // The list is emptied first, so the loop walks a local copy that nothing else can change while
    // routines are being stopped.
    std::vector<RoutineHandle> routines;
    routines.swap(mRoutines);
    for (const RoutineHandle& handle : routines)
        world().routines().Stop(handle);
}

const Time& Behaviour::time() const {
    return world().time();
}
float Behaviour::gameTime() const {
    return world().time().gameTime();
}
float Behaviour::deltaTime() const {
    return world().time().deltaTime;
}

}  // namespace engine
