/*
 * Fires the transition controller's "Start" trigger when a controller is set.
 */
#include "shell/level_loader.h"

#include "engine/animation/animation_controller.h"

namespace game {

void LevelLoader::LoadNextScene() {
    if (transition) transition->SetTrigger("Start");
}

}  // namespace game
