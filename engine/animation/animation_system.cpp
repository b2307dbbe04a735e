#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_controller.h"

namespace engine {

void AnimationSystem::Register(AnimationController* controller) {
    if (std::find(mControllers.begin(), mControllers.end(), controller) == mControllers.end())
        mControllers.push_back(controller);
}

void AnimationSystem::Unregister(AnimationController* controller) {
    auto it = std::find(mControllers.begin(), mControllers.end(), controller);
    if (it == mControllers.end()) return;
    *it = nullptr;
    mHasGaps = true;
}

std::size_t AnimationSystem::controllerCount() const {
    return static_cast<std::size_t>(
        std::count_if(mControllers.begin(), mControllers.end(), [](auto* c) { return c; }));
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    if (mHasGaps) {
        std::erase(mControllers, nullptr);
        mHasGaps = false;
    }
    // Controllers enabled by an event join in this pass; they start at this
    // frame's time, so they move on from the next one.
    for (std::size_t i = 0; i < mControllers.size(); ++i) {
        AnimationController* controller = mControllers[i];
        if (controller)
            controller->Advance(controller->unscaledTime() ? unscaledDeltaTime : deltaTime);
    }
}

}  // namespace engine
