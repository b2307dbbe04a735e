#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class DreamScreenManager;
}  // namespace game

namespace content::dream {

// What the flight tells a new player: how far it has gone (a gauge from Vevo
// to her date's planet over the flight), a burst round her at each contact,
// green for a good thing and a jagged pink jolt for a bad one, and after a
// failure a line saying what went wrong before the flight starts again.
void BuildDreamCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                    engine::SceneObject& vevo, game::DreamScreenManager& manager);

// The lines after a failure: a bad thing hit, or the cloud floor reached.
inline constexpr const char* kHitLine = "Ouch! Keep away from the grumpy ones";
inline constexpr const char* kFloorLine = "Too low! Tap to keep her flying";

}  // namespace content::dream
