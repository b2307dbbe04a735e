#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class DreamScreenManager;
}  // namespace game

namespace content::dream {

// What the flight tells a new player: how far it has gone (a gauge from Vevo
// to her date's planet, notched at the legs, the legs won kept in green), a
// hand tapping the calm beat that holds her level until she has tapped, the
// lanes as faint trails, a warm glow behind good things and a spiky rim on
// bad ones, a burst round her at each contact, a glow over the floor that
// grows as she sinks to it, and a line saying what to do or what went wrong.
void BuildDreamCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                    engine::SceneObject& space, game::DreamScreenManager& manager);

// The lines: at the start, when she sinks low, and after a failure.
inline constexpr const char* kOpeningLine = "Tap calmly to float between the lanes";
inline constexpr const char* kLowLine = "Too low! Tap to float up";
inline constexpr const char* kHitLine = "Ouch! Keep clear of the spiky ones";
inline constexpr const char* kFloorLine = "Too low! Tap to keep her flying";

// Below this height she is sinking to the floor: the low line shows.
inline constexpr float kLowHeight = -2.9f;

}  // namespace content::dream
