/*
 * Narrows the interface system's hit test to the canvas on this component's object.
 */
#include "engine/ui/canvas_hit_test.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"

namespace engine {

std::vector<SceneObject*> CanvasHitTest::Raycast(Vec2 displayPosition) const {
    if (!isActiveAndEnabled()) return {};
    if (!sceneObject().GetComponent<Canvas>()) {
        // The flag is not reset here, so a test that is asked every frame does not flood the log.
        if (!mWarnedNoCanvas)
            Log::Warning("Canvas hit test on '" + sceneObject().name() + "' has no canvas");
        mWarnedNoCanvas = true;
        return {};
    }
    return world().system<InterfaceSystem>().HitsAt(displayPosition, &sceneObject());
}

}  // namespace engine
