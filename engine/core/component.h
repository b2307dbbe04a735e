#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class World;

// Something attached to a scene object: a sprite renderer, a collider, a
// behaviour of the game. It lives and dies with its object.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& sceneObject() const { return *mOwner; }
    World& world() const;

    bool enabled() const { return mEnabled; }
    // Runs the enable or disable hook when the object is active.
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return mLive; }
    bool destroyed() const { return !mLife->alive; }

    std::shared_ptr<const LifeToken> lifeToken() const { return mLife; }

  protected:
    // The first time the object is active (before the activating call returns).
    virtual void OnCreate() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Each time it stops being active and enabled (also before destruction).
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed.
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class World;

    void GoLive();
    void GoDormant();

    SceneObject* mOwner = nullptr;
    std::shared_ptr<LifeToken> mLife = std::make_shared<LifeToken>();
    bool mEnabled = true;
    bool mCreated = false;
    bool mLive = false;
};

}  // namespace engine
