#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {

class Scene;
class World;

// A node of a scene: a name, an active flag, a transform relative to its
// parent, ordered children and attached components. Made by Scene or World,
// owned by its scene (roots) or its parent; removed with World::Destroy.
class SceneObject {
  public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // Activation runs the creation and enable hooks of the subtree before it
    // returns; deactivation runs the disable hooks and stops routines.
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool destroyed() const { return !mLife->alive; }

    Scene* scene() const { return mScene; }
    World& world() const;

    // Hierarchy.
    SceneObject* parent() const { return mParent; }
    std::size_t childCount() const { return mChildren.size(); }
    SceneObject* child(std::size_t index) const { return mChildren[index].get(); }
    std::vector<SceneObject*> children() const;
    // The first direct child with this name, active or not.
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by a path of names separated by '/' ("Canvas/Play").
    SceneObject* FindPath(std::string_view path) const;
    // Moves under a new parent (nullptr: a root of the same scene), keeping the
    // world position by default.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    int siblingIndex() const;
    bool IsDescendantOf(const SceneObject* ancestor) const;

    // Transform: position, rotation in degrees (z turns in the screen plane;
    // x and y are kept for the game's three-component rotations) and scale.
    Vec3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 position) { mLocalPosition = position; }
    Vec3 localEulerAngles() const { return mLocalEuler; }
    void SetLocalEulerAngles(Vec3 degrees) { mLocalEuler = degrees; }
    Vec3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 scale) { mLocalScale = scale; }

    Vec3 position() const;
    void SetPosition(Vec3 position);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // The world scale, ignoring shear from rotated parents.
    Vec3 lossyScale() const;
    // Local point of this object to world, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Components, in the order they were added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : mComponents)
            if (auto* typed = ComponentCast<T>(component.get()); typed && !component->destroyed())
                return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& component : mComponents)
            if (auto* typed = ComponentCast<T>(component.get()); typed && !component->destroyed())
                out.push_back(typed);
        return out;
    }
    // This object's and its descendants' components of type T, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    std::shared_ptr<const LifeToken> lifeToken() const { return mLife; }

  private:
    friend class Scene;
    friend class World;
    friend class Component;

    SceneObject(std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component);
    // Brings the cached active-in-hierarchy state in line and fires the hooks.
    void RefreshActivation();
    void GoActive();
    void GoInactive();
    bool ComputeActiveInHierarchy() const;
    void SetSceneRecursive(Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (const auto& component : mComponents)
            if (auto* typed = ComponentCast<T>(component.get()); typed && !component->destroyed())
                out.push_back(typed);
        for (const auto& child : mChildren)
            child->CollectInChildren<T>(out, includeInactive);
    }

    std::string mName;
    Scene* mScene;
    SceneObject* mParent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::shared_ptr<LifeToken> mLife = std::make_shared<LifeToken>();
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    Vec3 mLocalPosition;
    Vec3 mLocalEuler;
    Vec3 mLocalScale = Vec3::One();
};

}  // namespace engine
