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
        Vec2 p{pose.point.x * scale.x, pose.point.y * scale.y};
        if (degrees != 0) {
            float radians = degrees * std::numbers::pi_v<float> / 180.0f;
            float c = std::cos(radians), s = std::sin(radians);
            p = {p.x * c - p.y * s, p.x * s + p.y * c};
        }
        pose.point = p + at->localPosition().xy();
        pose.rotation += degrees;
        pose.scale = {pose.scale.x * scale.x, pose.scale.y * scale.y};
    }
    return pose;
}

}  // namespace engine
