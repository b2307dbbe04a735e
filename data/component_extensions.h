#pragma once

#include "engine/core/scene_object.h"

namespace game {

class ComponentExtensions {
  public:
    // The component of kind T on the same scene object as `attached`, or a new
    // one attached there when it has none.
    template <typename T>
    static T& GetOrAddComponent(engine::Component& attached) {
        engine::SceneObject& object = attached.sceneObject();
        if (T* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }
};

}  // namespace game
