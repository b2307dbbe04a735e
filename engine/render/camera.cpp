/*
 * Keeps the enabled cameras in a per-world list, so that Camera::Main can return the one enabled
 * first; OnEnable and OnDisable keep the list in step.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Warning("Camera '" + sceneObject().name() + "': orthographic size " +
                     std::to_string(size) + " ignored, it must be positive");
        return;
    }
    mOrthographicSize = size;
}

float Camera::aspect() const {
    Vec2 display = DrawView::DisplaySizeOf(world());
    return display.x / display.y;
}

Camera* Camera::Main(World& world) {
    const CameraList* cameras = world.findSystem<CameraList>();
    return cameras ? cameras->first() : nullptr;
}

void Camera::OnEnable() {
    world().system<CameraList>().Add(this);
}

void Camera::OnDisable() {
    if (auto* cameras = world().findSystem<CameraList>()) cameras->Remove(this);
}

void CameraList::Add(Camera* camera) {
    if (std::find(mCameras.begin(), mCameras.end(), camera) == mCameras.end())
        mCameras.push_back(camera);
}

void CameraList::Remove(Camera* camera) {
    // The others keep their order, so the next camera enabled takes over as main; one enabled
    // again later joins at the end.
    std::erase(mCameras, camera);
}

}  // namespace engine
