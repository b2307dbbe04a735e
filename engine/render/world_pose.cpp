/*
 * Carries a local point up the parent chain to the root, gathering turn and scale on the way.
 */
#include "engine/render/world_pose.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"

namespace engine {

WorldPose PoseInWorld(const SceneObject& object, Vec2 localPoint) {
    WorldPose pose;
    pose.point = localPoint;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        Vec3 scale = at->localScale();
        float degrees = at->localEulerAngles().z;
        // Scale, then turn, then shift: another order would turn or scale the parent-space
        // position as well.
        Vec2 p = RotateDegrees({pose.point.x * scale.x, pose.point.y * scale.y}, degrees);
        pose.point = p + at->localPosition().xy();
        pose.rotation += degrees;
        pose.scale = {pose.scale.x * scale.x, pose.scale.y * scale.y};
    }
    return pose;
}

}  // namespace engine
