/*
 * Keeps a component's live state in step with its enabled flag, setting it before the hook runs;
 * on an inactive object only the flag changes, for later activation to read.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"

namespace engine {

World& Component::world() const {
    return mOwner->world();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled || destroyed()) return;
    mEnabled = enabled;
    if (!mOwner || !mOwner->activeInHierarchy()) return;
    if (enabled && !mLive) {
        GoLive();
    } else if (!enabled && mLive) {
        GoDormant();
    }
}

void Component::GoLive() {
    mLive = true;
    OnEnable();
}

void Component::GoDormant() {
    mLive = false;
    OnDisable();
}

}  // namespace engine
