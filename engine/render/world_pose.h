#pragma once

#include "engine/math/vec.h"

namespace engine {

class SceneObject;

// A point of an object's own frame seen in the world, with the object's world
// turn (degrees about z) and scale: what TransformPoint, eulerAngles().z and
// lossyScale() give, in one walk up the hierarchy.
struct WorldPose {
    Vec2 point;
    float rotation = 0;
    Vec2 scale{1, 1};
};

WorldPose PoseInWorld(const SceneObject& object, Vec2 localPoint);

}  // namespace engine
