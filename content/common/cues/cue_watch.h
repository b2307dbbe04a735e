#pragma once

#include <functional>

namespace engine {
class SceneObject;
}  // namespace engine

namespace content::kit {

// Calls `look` every frame after the frame's logic, animations and tweens,
// while `owner` is active. This is how a cue follows a screen's public state
// (shown, hidden, filled) without the screen knowing about it. `look` must
// not allocate: it runs every frame. It is handed the frame's game step, which
// stops while the game is paused.
void Watch(engine::SceneObject& owner, std::function<void(float deltaTime)> look);

}  // namespace content::kit
