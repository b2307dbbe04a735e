#pragma once

#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class BikeScreenManager;
}  // namespace game

namespace content::bike {

// What the ride tells a new rider: the pedal's hint until the first push, a
// speed gauge beside the pedal with its safe and too-fast zones while a
// warning is up, a line saying what the warning asks, "all clear" once the
// way ahead is free again, after a crash the rule it broke, and at the end
// that she has arrived. Standing,
// Vevo puts `footDown` (her near leg on the road) in place of her pedalling
// leg. `layer` is an interface layer in front of the world; `pedalHint` the
// pedal's label.
void BuildBikeCues(engine::SceneObject& screen, engine::SceneObject& layer,
                   game::BikeScreenManager& ride, engine::SceneObject& pedalHint,
                   engine::Sprite footDown);

// What each warning asks, what a crash into each obstacle broke, and the
// line once the way is clear.
const char* WarningLine(int obstacle);
const char* CrashLine(int obstacle);
const char* AllClearLine();
const char* ArrivalLine();

}  // namespace content::bike
