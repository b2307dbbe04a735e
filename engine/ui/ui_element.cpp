/*
 * Keeps a flag in each element so that its missing-canvas warning is logged once, however often it
 * is asked for.
 */
#include "engine/ui/ui_element.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace engine {

void UIElement::WarnOutsideCanvas() const {
    if (mWarnedOutsideCanvas) return;
    mWarnedOutsideCanvas = true;
    Log::Warning("Interface element '" + sceneObject().name() +
                 "' is not under a canvas and is not drawn");
}

}  // namespace engine
