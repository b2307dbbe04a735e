#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class SceneObject;
class World;

// The scene's interface event dispatcher, on the scene object named
// "EventSystem", where screens look it up. The pointer events themselves are
// delivered by the interface each frame (InterfaceSystem), with or without
// it; this is the scene's handle on them.
class EventDispatcher : public Component {
  public:
    static constexpr const char* kObjectName = "EventSystem";

    // The dispatcher on the active object named "EventSystem"; null without one.
    static EventDispatcher* Find(World& world);

    // Every element that catches presses at a display position, topmost
    // first, over all canvases.
    std::vector<SceneObject*> RaycastAll(Vec2 displayPosition) const;
    // An event record for a pointer at a display position, with no pressed object.
    PointerEventData EventDataAt(Vec2 displayPosition) const;
    // The object a pointer's press began on, while it is held.
    SceneObject* pressedObject(int pointerId = 0) const;

  protected:
    void OnEnable() override;
};

}  // namespace engine
