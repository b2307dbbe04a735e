#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class World;

// One loaded scene: its root objects, in order, and its timed destructions.
class Scene {
  public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return mName; }
    int buildIndex() const { return mBuildIndex; }
    World& world() const { return mWorld; }

    // A new object, active, as the last child of parent (or a root).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    std::vector<SceneObject*> roots() const;
    std::size_t rootCount() const { return mRoots.size(); }

    // Hooks of objects made while the scene is being built wait until it is
    // awake, so that a scene is complete before its first creation hook runs.
    bool awake() const { return mAwake; }

  private:
    friend class SceneObject;
    friend class World;

    void Awaken();
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& object);
    void AddRoot(std::unique_ptr<SceneObject> object, int index = -1);

    World& mWorld;
    std::string mName;
    int mBuildIndex;
    bool mAwake = false;
    std::vector<std::unique_ptr<SceneObject>> mRoots;
    struct TimedDestruction {
        Ref<SceneObject> target;
        double dueTime;
    };
    std::vector<TimedDestruction> mTimedDestructions;
};

}  // namespace engine
