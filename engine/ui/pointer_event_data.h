#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"

namespace engine {

enum class PointerEventKind { Down, Up, Click, Drag };

// What a pointer hook is told.
struct PointerEventData {
    // The element the press began on (the one whose hooks caught the press).
    Ref<SceneObject> pressedObject;
    // The pointer, in display pixels (origin top left, y down).
    Vec2 position;
    // Where the pointer meets the interface plane, in world units: the display
    // point seen through the main camera, at the depth of the pressed
    // element's canvas.
    Vec3 worldPosition;
    int pointerId = 0;
};

}  // namespace engine
