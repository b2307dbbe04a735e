/*
 * Remembers which of an object's components are behaviours, so that collecting listeners repeats
 * the dynamic casts only after the component list has changed.
 */
#include "engine/physics/listener_cache.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace engine {

// The first kInline entries go into the fixed array and later ones into the vector, so order is
// kept.
void ListenerList::Add(Behaviour* behaviour) {
    if (mSize < kInline) {
        mInline[mSize] = behaviour;
    } else {
        mMore.push_back(behaviour);
    }
    ++mSize;
}

void ListenerCache::Collect(const SceneObject& object, ListenerList& out) {
    if (!Matches(object)) Rebuild(object);
    for (Behaviour* behaviour : mBehaviours)
        out.Add(behaviour);
}

bool ListenerCache::Matches(const SceneObject& object) const {
    const auto& components = object.components();
    if (components.size() != mComponents.size()) return false;
    // An equal pointer is not enough, since a new component can reuse a freed address; the token
    // tells whether the remembered one still lives.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() != mComponents[i] || !mTokens[i]->alive) return false;
    return true;
}

void ListenerCache::Rebuild(const SceneObject& object) {
    mComponents.clear();
    mTokens.clear();
    mBehaviours.clear();
    for (const auto& component : object.components()) {
        // Every component is recorded, not just behaviours, because Matches compares the whole
        // list slot by slot.
        mComponents.push_back(component.get());
        mTokens.push_back(component->lifeToken());
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            if (!component->destroyed()) mBehaviours.push_back(behaviour);
    }
}

}  // namespace engine
