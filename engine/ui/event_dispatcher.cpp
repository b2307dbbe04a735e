/*
 * Passes pointer queries on to the world's interface system, which does the hit testing and knows
 * the pressed objects.
 */
#include "engine/ui/event_dispatcher.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/interface_system.h"

namespace engine {

EventDispatcher* EventDispatcher::Find(World& world) {
    // Looks up the object by name first, so a dispatcher on an object with another name is not
    // found. The result is null when the object or its component is missing.
    SceneObject* holder = world.Find(kObjectName);
    return holder ? holder->GetComponent<EventDispatcher>() : nullptr;
}

std::vector<SceneObject*> EventDispatcher::RaycastAll(Vec2 displayPosition) const {
    // Unlike CanvasHitTest, this passes no object to limit the search to.
    return world().system<InterfaceSystem>().HitsAt(displayPosition);
}

PointerEventData EventDispatcher::EventDataAt(Vec2 displayPosition) const {
    return world().system<InterfaceSystem>().EventDataAt(displayPosition, nullptr);
}

SceneObject* EventDispatcher::pressedObject(int pointerId) const {
    return world().system<InterfaceSystem>().pressedObject(pointerId);
}

void EventDispatcher::OnEnable() {
    // Pointer events need the interface in this world even before a canvas shows.
    world().system<InterfaceSystem>();
    // Only a warning: the queries above do not depend on the name, but Find does.
    if (sceneObject().name() != kObjectName)
        Log::Warning("Event dispatcher on '" + sceneObject().name() +
                     "': screens look for it on an object named EventSystem");
}

}  // namespace engine
