#pragma once

#include "engine/math/vec.h"

namespace engine {
class SceneObject;
class UIImage;
}  // namespace engine
namespace game {
class Screen7Manager;
}  // namespace game

namespace content::post_office {

// What the shift tells a new clerk: an arrow over what to tap next (the pile,
// then the stamp) for the first few letters, a tally of stamped letters on the
// counter, and at the end of the day how many went out. `trayArrow` is the
// screen's own arrow over the pile, `stampArrow` its twin over the stamp;
// until the first stamp a hand in `world` taps the stamp button, which stands
// at `stampButton` in world units.
void BuildPostOfficeCues(engine::SceneObject& screen, engine::SceneObject& canvas,
                         game::Screen7Manager& manager, engine::UIImage& trayArrow,
                         engine::SceneObject& stampArrow, engine::SceneObject& world,
                         engine::Vec2 stampButton);

// After this many stamped letters the arrows have been followed enough.
inline constexpr int kGuidedLetters = 3;

}  // namespace content::post_office
