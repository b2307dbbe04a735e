#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class BikeScreenManager;
}  // namespace game

namespace content::bike {

// What the ride tells a new rider: the pedal's hint until the first push, a
// speed gauge beside the pedal with the safe speed marked while a warning is
// up, a line saying what the warning asks, and after a crash the rule it broke.
// `layer` is an interface layer in front of the world; `pedalHint` the
// pedal's label.
void BuildBikeCues(engine::SceneObject& screen, engine::SceneObject& layer,
                   game::BikeScreenManager& ride, engine::SceneObject& pedalHint);

// What each warning asks, and what a crash into each obstacle broke.
const char* WarningLine(int obstacle);
const char* CrashLine(int obstacle);

}  // namespace content::bike
