/*
 * Owns a scene's root objects in order and moves ownership in and out of that list; objects with a
 * parent are owned by the parent instead. Objects can be created before Awaken(), which then
 * refreshes the activation of the whole set of roots.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : mWorld(world), mName(std::move(name)), mBuildIndex(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), *this));
    // Taken first, because object is empty once its ownership has moved into a list.
    SceneObject& ref = *object;
    if (parent) {
        ref.mParent = parent;
        // The parent may belong to another scene than this one; the child follows it.
        ref.mScene = parent->mScene;
        parent->mChildren.push_back(std::move(object));
    } else {
        mRoots.push_back(std::move(object));
    }
    ref.RefreshActivation();
    return ref;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(mRoots.size());
    for (const auto& root : mRoots)
        out.push_back(root.get());
    return out;
}

void Scene::Awaken() {
    mAwake = true;
    // Walks a copy, so hooks may add or remove roots; the Ref skips one destroyed meanwhile.
    for (SceneObject* root : roots()) {
        Ref<SceneObject> alive(root);
        if (alive) alive->RefreshActivation();
    }
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& object) {
    auto it = std::find_if(mRoots.begin(), mRoots.end(),
                           [&](const auto& root) { return root.get() == &object; });
    if (it == mRoots.end()) return nullptr;
    std::unique_ptr<SceneObject> taken = std::move(*it);
    mRoots.erase(it);
    return taken;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object, int index) {
    // The default -1 appends, as does an index past the end.
    if (index < 0 || index > static_cast<int>(mRoots.size())) {
        mRoots.push_back(std::move(object));
    } else {
        mRoots.insert(mRoots.begin() + index, std::move(object));
    }
}

}  // namespace engine
