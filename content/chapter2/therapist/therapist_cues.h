#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class Screen8Manager;
}  // namespace game

namespace content::therapist {

// The visit's quiet close: once the time is up and the therapist has had her
// last word, a line says how Vevo feels after the talk, until the room goes.
void BuildTherapistCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                        game::Screen8Manager& manager);

// The line, and how long after the end of the visit it comes.
inline constexpr const char* kClosingLine = "Time's up. Vevo feels a little lighter";
inline constexpr float kClosingAfter = 1.2f;

}  // namespace content::therapist
