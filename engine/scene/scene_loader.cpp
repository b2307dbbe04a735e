/*
 * Keeps the scene list by name and holds at most one load request, which LoadAsync() records
 * without building anything.
 */
#include "engine/scene/scene_loader.h"

#include "engine/log/log.h"

namespace engine {

void SceneLoader::Register(std::string name, int buildIndex, Builder builder) {
    // Registering a name again replaces its entry.
    mEntries[std::move(name)] = Entry{buildIndex, std::move(builder)};
}

std::optional<int> SceneLoader::BuildIndexOf(const std::string& name) const {
    const Entry* entry = Find(name);
    if (!entry) return std::nullopt;
    return entry->buildIndex;
}

const SceneLoader::Entry* SceneLoader::Find(const std::string& name) const {
    auto it = mEntries.find(name);
    // Map entries keep their address when others are added, so the pointer outlasts later
    // registrations of new names.
    return it == mEntries.end() ? nullptr : &it->second;
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadAsync(const std::string& name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    if (!Find(name)) {
        Log::Error("Scene '" + name + "' is not in the scene list");
        return operation;  // never completes, like a load of nothing
    }
    if (mPending) Log::Warning("Scene load of '" + mPending->name + "' replaced by '" + name + "'");
    // Overwrites an earlier request, so the last one wins; the frame number lets the load wait for
    // a later frame.
    mPending = Pending{name, operation, mCurrentFrame};
    return operation;
}

}  // namespace engine
