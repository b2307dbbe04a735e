#pragma once

#include <string_view>

#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

// Small steps that every screen's manager takes the same way.
namespace game {

// Logs a screen's move between two of its states as "From <from> to <to>",
// the line that tests and replays follow.
void LogStateChange(std::string_view from, std::string_view to);

// Shows or hides an object the screen was given in its scene; an object the
// scene left out is skipped, so a screen runs on with a part missing.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);

}  // namespace game
