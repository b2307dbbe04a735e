/*
 * Keeps the tree of scene objects: ownership, activation and transforms. Parents own their
 * children and a scene owns its roots, so changing parent moves ownership along with the pointers.
 * Activation is cached per object and flows downwards: a change is computed from the parent's
 * cached state, then runs component hooks before it reaches the children. Because hooks can change
 * the tree, activation checks its state again after each one. Transforms are stored relative to
 * the parent, and world values are worked out by walking up the chain on each call.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A zero scale has no inverse, so it yields 0 rather than an infinity or NaN that would spread
// through the transforms.
float SafeDivide(float value, float by) {
    return by == 0 ? 0 : value / by;
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene& scene) : mName(std::move(name)), mScene(&scene) {}

SceneObject::~SceneObject() {
    // Cleared first, so references to this object already test empty while its children and
    // components are torn down.
    mLife->alive = false;
    // Children first, then the components, so no hook sees a half-freed tree.
    mChildren.clear();
    // A behaviour's destructor may reach the world through this object to stop its routines, so
    // components go while the object's fields still exist.
    mComponents.clear();
}

World& SceneObject::world() const {
    return mScene->world();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(mChildren.size());
    for (const auto& child : mChildren)
        out.push_back(child.get());
    return out;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : mChildren)
        if (child->mName == name && !child->destroyed()) return child.get();
    return nullptr;
}

// Takes one name per turn: "a/b" finds child "a", then looks for "b" under it. An empty path gives
// this object itself, and a missing name ends the walk with null.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::siblingIndex() const {
    if (mParent) {
        for (std::size_t i = 0; i < mParent->mChildren.size(); ++i)
            if (mParent->mChildren[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < mScene->mRoots.size(); ++i)
        if (mScene->mRoots[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* at = mParent; at; at = at->mParent)
        if (at == ancestor) return true;
    return false;
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active || destroyed()) return;
    mActiveSelf = active;
    // Under an inactive parent this changes nothing yet; the new flag counts when the parent
    // becomes active and refreshes its children.
    RefreshActivation();
}

// Reads the parent's cached flag instead of walking up, so a parent must update its own flag
// before its children are refreshed.
bool SceneObject::ComputeActiveInHierarchy() const {
    if (!mActiveSelf || destroyed()) return false;
    if (mParent) return mParent->mActiveInHierarchy;
    return mScene && mScene->awake();
}

void SceneObject::RefreshActivation() {
    bool shouldBeActive = ComputeActiveInHierarchy();
    if (shouldBeActive == mActiveInHierarchy) return;
    if (shouldBeActive) {
        GoActive();
    } else {
        GoInactive();
    }
}

void SceneObject::GoActive() {
    mActiveInHierarchy = true;
    Ref<SceneObject> self(this);
    // Hooks may add components, deactivate this object or destroy it; every
    // step checks again. Indices, not iterators: the list may grow.
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component* component = mComponents[i].get();
        if (component->destroyed()) continue;
        if (!component->mCreated) {
            // Set before the hook, so that a nested activation from inside OnCreate does not
            // create the component twice.
            component->mCreated = true;
            component->OnCreate();
            if (!self || !mActiveInHierarchy) return;
        }
        if (component->mEnabled && !component->mLive && !component->destroyed()) {
            component->GoLive();
            if (!self || !mActiveInHierarchy) return;
        }
    }
    // Walks a copy of the list, since hooks may add or move children; one that has moved to
    // another parent is skipped.
    for (SceneObject* child : children()) {
        Ref<SceneObject> alive(child);
        if (!self || !mActiveInHierarchy) return;
        if (alive && alive->mParent == this) alive->RefreshActivation();
    }
}

void SceneObject::GoInactive() {
    mActiveInHierarchy = false;
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component* component = mComponents[i].get();
        // Routines stop even on a disabled behaviour, and before OnDisable, so that hook finds
        // none of the earlier ones running.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->StopAllRoutines();
        if (component->mLive) component->GoDormant();
    }
    for (SceneObject* child : children()) {
        Ref<SceneObject> alive(child);
        if (alive && alive->mParent == this && alive->mActiveInHierarchy) alive->GoInactive();
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    // The owner comes first because world() goes through it, both here and in the component's own
    // hooks.
    added->mOwner = this;
    mComponents.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(added)) world().RegisterBehaviour(behaviour);
    // On an inactive object the create and enable hooks wait for GoActive.
    if (!mActiveInHierarchy) return;
    Ref<Component> alive(added);
    added->mCreated = true;
    added->OnCreate();
    // OnCreate may have destroyed or disabled the component, deactivated the object, or already
    // made the component live by toggling it; each case must skip this call.
    if (alive && mActiveInHierarchy && added->mEnabled && !added->mLive) added->GoLive();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (const auto& child : mChildren)
        child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == mParent || parent == this || destroyed()) return;
    // Moving an object below itself would make a cycle that owns itself and that the walks up the
    // parents would never leave.
    if (parent && parent->IsDescendantOf(this)) {
        Log::Error("Cannot parent '" + mName + "' under its own descendant '" + parent->mName +
                   "'");
        return;
    }
    // Read while the old parent is still in place, since all three are computed through it.
    Vec3 worldPosition = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();

    // Holds ownership between the two lists; without it, erasing the old entry would destroy the
    // object.
    std::unique_ptr<SceneObject> self;
    if (mParent) {
        auto& siblings = mParent->mChildren;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& child) { return child.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = mScene->TakeRoot(*this);
    }
    if (parent) {
        mParent = parent;
        SetSceneRecursive(parent->mScene);
        parent->mChildren.push_back(std::move(self));
    } else {
        mParent = nullptr;
        mScene->AddRoot(std::move(self));
    }
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetEulerAngles(worldEuler);
        Vec3 parentScale = mParent ? mParent->lossyScale() : Vec3::One();
        // World scale is the product down the chain, so the parent's share is divided out: a world
        // scale of 2 under a parent of 4 becomes 0.5 locally.
        mLocalScale = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // Comes last, so hooks see the final parent and transform. They run only if the move changed
    // whether the object is active.
    RefreshActivation();
}

// Scale, then rotation, then offset, repeated up to the root. Without rotation, x = 3 at scale 2
// and offset 10 becomes 16.
Vec2 SceneObject::TransformPoint(Vec2 local) const {
    Vec2 scaled{local.x * mLocalScale.x, local.y * mLocalScale.y};
    Vec2 inParent = RotateDegrees(scaled, mLocalEuler.z) + mLocalPosition.xy();
    return mParent ? mParent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: 16 less the offset 10, divided by
// scale 2, gives 3 again. An axis scaled to zero comes back as 0.
Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    Vec2 inParent = mParent ? mParent->InverseTransformPoint(world) : world;
    Vec2 unrotated = RotateDegrees(inParent - mLocalPosition.xy(), -mLocalEuler.z);
    return {SafeDivide(unrotated.x, mLocalScale.x), SafeDivide(unrotated.y, mLocalScale.y)};
}

Vec3 SceneObject::position() const {
    if (!mParent) return mLocalPosition;
    Vec2 xy = mParent->TransformPoint(mLocalPosition.xy());
    // Depth only adds up along the chain; the parents' scale and rotation do not affect it, and
    // SetPosition relies on the same rule.
    return {xy.x, xy.y, mParent->position().z + mLocalPosition.z};
}

void SceneObject::SetPosition(Vec3 world) {
    if (!mParent) {
        mLocalPosition = world;
        return;
    }
    Vec2 xy = mParent->InverseTransformPoint(world.xy());
    mLocalPosition = {xy.x, xy.y, world.z - mParent->position().z};
}

// Angles are summed per axis, which matches the point transforms, where only z rotates.
Vec3 SceneObject::eulerAngles() const {
    return mParent ? mParent->eulerAngles() + mLocalEuler : mLocalEuler;
}

void SceneObject::SetEulerAngles(Vec3 degrees) {
    mLocalEuler = mParent ? degrees - mParent->eulerAngles() : degrees;
}

Vec3 SceneObject::lossyScale() const {
    if (!mParent) return mLocalScale;
    Vec3 p = mParent->lossyScale();
    return {p.x * mLocalScale.x, p.y * mLocalScale.y, p.z * mLocalScale.z};
}

}  // namespace engine
