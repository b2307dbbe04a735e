#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class Screen1Manager;
}  // namespace game

namespace content::bedroom {

// The dating app shows this many cards; the last swipe is the eighth.
inline constexpr int kCards = 8;

// How many cards are left, on the big phone under its card, while it is up.
void BuildBedroomCues(engine::SceneObject& screen, engine::SceneObject& bigPhone,
                      game::Screen1Manager& manager);

}  // namespace content::bedroom
