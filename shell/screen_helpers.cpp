/*
 * Gives the screens' managers a shared log line for state changes and a null-tolerant way to show
 * or hide scene objects.
 */
#include "shell/screen_helpers.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace game {

void LogStateChange(std::string_view from, std::string_view to) {
    engine::Log::Info("From " + std::string(from) + " to " + std::string(to));
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace game
