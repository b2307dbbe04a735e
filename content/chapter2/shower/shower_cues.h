#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class Screen6Manager;
}  // namespace game

namespace content::shower {

// What the thermometer tells a new player: a frame round its good band, a
// tag with a heart and a word naming it, and beside it, while the water
// changes, an arrow up (warmer) or down (colder) as long as the swing is big,
// with the last change's arrow faint behind it, so the swings can be seen to
// shrink.
void BuildShowerCues(engine::SceneObject& screen, engine::SceneObject& world,
                     engine::SceneObject& canvas, game::Screen6Manager& shower);

inline constexpr const char* kRelaxWord = "Relax";

// The arrow's length for a swing of this many degrees, as a share of its picture.
float ArrowLength(float degrees);

}  // namespace content::shower
